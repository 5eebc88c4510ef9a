#include "codepage.h"

#include <unicode/ucnv.h>

#include <memory>

namespace {

struct ConverterCloser
{
    void operator()(UConverter *converter) const noexcept { ucnv_close(converter); }
};

// Opened once per thread: ICU converters keep state and must not be shared.
UConverter *converter()
{
    thread_local const std::unique_ptr<UConverter, ConverterCloser> instance = [] {
        UErrorCode error = U_ZERO_ERROR;
        // Microsoft's table: '?' for what it cannot represent, the user-defined
        // rows in the Private Use Area.
        UConverter *opened = ucnv_open("windows-936-2000", &error);
        if (U_FAILURE(error))
            qFatal("The code page 936 converter is missing from ICU: %s", u_errorName(error));
        return std::unique_ptr<UConverter, ConverterCloser>(opened);
    }();
    return instance.get();
}

} // namespace

AnsiChar::AnsiChar(char16_t unit) noexcept
{
    UErrorCode error = U_ZERO_ERROR;
    const UChar source = unit;
    // Room for three bytes and the terminator; code page 936 needs at most two.
    const int32_t written = ucnv_fromUChars(converter(), m_bytes, 3, &source, 1, &error);
    if (U_FAILURE(error) || written <= 0 || written > 2) {
        m_bytes[0] = '?';
        m_bytes[1] = '\0';
        m_size = 1;
        return;
    }
    m_bytes[written] = '\0';
    m_size = written;
}

QString AnsiToText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes = bytes.first(end);
    if (bytes.isEmpty())
        return {};

    // Code page 936 never yields more UTF-16 units than it had bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written = ucnv_toUChars(converter(), reinterpret_cast<UChar *>(text.data()),
                                          static_cast<int32_t>(text.size()), bytes.data(),
                                          static_cast<int32_t>(bytes.size()), &error);
    if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING)
        return QString(QChar::ReplacementCharacter);
    text.truncate(written);
    return text;
}
