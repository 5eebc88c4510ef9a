#pragma once

#include <QByteArrayView>
#include <QString>

// The system's ANSI code page. The program serves Simplified-Chinese users, so
// this is always Microsoft's code page 936 (GBK), in which every GB 2312
// character keeps its two GB 2312 bytes.

// One UTF-16 code unit in the ANSI code page: one or two bytes, followed by a
// zero byte. A unit the code page cannot represent (a lone surrogate, most of
// Unicode outside GBK) becomes the code page's substitute, '?'.
class AnsiChar
{
public:
    explicit AnsiChar(char16_t unit) noexcept;

    QByteArrayView bytes() const noexcept { return QByteArrayView(m_bytes, m_size); }
    // The same bytes with the terminating zero still after them.
    const char *data() const noexcept { return m_bytes; }

private:
    char m_bytes[4] = {};
    qsizetype m_size = 0;
};

// Decodes ANSI bytes up to the first zero byte (the string's end). Sequences
// the code page does not define come back as U+FFFD.
QString AnsiToText(QByteArrayView bytes);
