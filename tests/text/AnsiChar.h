#pragma once

// One UTF-16 code unit in the ANSI code page, code page 936, as the design the
// window follows wrote a character before looking up its code: one or two
// bytes, followed by a zero byte. A unit the code page cannot represent (a
// lone surrogate, most of Unicode outside GBK) becomes its substitute, '?'.
// The program itself looks characters up in its table (Gb2312Code); the tests
// and the core benchmark use this to check and to measure that road against
// the old one.

#include <QByteArrayView>
#include <QtGlobal>

#include <unicode/ucnv.h>

#include <memory>

class AnsiChar
{
public:
    explicit AnsiChar(char16_t unit) noexcept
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

    QByteArrayView bytes() const noexcept { return QByteArrayView(m_bytes, m_size); }
    // The same bytes with the terminating zero still after them.
    const char *data() const noexcept { return m_bytes; }

private:
    struct Closer
    {
        void operator()(UConverter *converter) const noexcept { ucnv_close(converter); }
    };

    // Opened once per thread: ICU converters keep state and must not be shared.
    static UConverter *converter()
    {
        thread_local const std::unique_ptr<UConverter, Closer> instance = [] {
            UErrorCode error = U_ZERO_ERROR;
            // Microsoft's table, as text/CodePage_posix.cpp opens it.
            UConverter *opened = ucnv_open("windows-936-2000", &error);
            if (U_FAILURE(error))
                qFatal("The code page 936 converter is missing from ICU: %s", u_errorName(error));
            return std::unique_ptr<UConverter, Closer>(opened);
        }();
        return instance.get();
    }

    char m_bytes[4] = {};
    qsizetype m_size = 0;
};
