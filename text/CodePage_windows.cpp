#include "CodePage.h"

#include <windows.h>

// On Windows the system's own table for code page 936 decodes, the one every
// other program on the machine uses; ICU serves the other platforms
// (CodePage_posix.cpp).

namespace {

constexpr UINT CodePage = 936;

bool isTrailByte(unsigned char byte) noexcept
{
    return (byte >= 0x40 && byte <= 0x7e) || (byte >= 0x80 && byte <= 0xfe);
}

// Decodes one character of one or two bytes; false where the code page does
// not define it.
bool decodeOne(const char *bytes, int size, QString &text)
{
    wchar_t units[2];
    const int written = MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, bytes, size, units, 2);
    if (written <= 0)
        return false;
    text.append(QStringView(reinterpret_cast<const char16_t *>(units), written));
    return true;
}

} // namespace

QString CodePageBackend::Decode(QByteArrayView bytes)
{
    // Code page 936 never yields more UTF-16 units than it had bytes.
    const int size = static_cast<int>(bytes.size());
    QString text(size, Qt::Uninitialized);
    const int written = MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                            reinterpret_cast<wchar_t *>(text.data()), size);
    if (written > 0) {
        text.truncate(written);
        return text;
    }

    // Something in there is undefined: character by character, each undefined
    // sequence becoming U+FFFD. A lead byte whose follower cannot be a trail
    // byte stands alone, and the follower is read again as a character.
    text.clear();
    for (int at = 0; at < size;) {
        const bool lead = IsDBCSLeadByteEx(CodePage, static_cast<BYTE>(bytes[at]));
        const int length = lead && at + 1 < size && isTrailByte(static_cast<unsigned char>(bytes[at + 1])) ? 2 : 1;
        if (!decodeOne(bytes.data() + at, length, text))
            text.append(QChar::ReplacementCharacter);
        at += length;
    }
    return text;
}
