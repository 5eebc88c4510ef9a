#include "CodePage.h"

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

QString CodePageBackend::Decode(QByteArrayView bytes)
{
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
