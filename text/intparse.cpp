/*
 * Parses a signed 32-bit integer by hand in one pass over the text: leading spaces, an optional
 * sign, an optional hexadecimal prefix, then digits. The digits are added up in 64 bits and
 * checked against the sign's bound after each one. digitValue gives a unit's value in the base, or
 * -1. StrToInt wraps TryStrToInt and throws.
 */
#include "intparse.h"

#include "exceptions.h"

using namespace Qt::StringLiterals;

namespace {

int digitValue(char16_t c, int base) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (base == 16) {
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<qint32> TryStrToInt(QStringView text) noexcept
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    // A lone '$', 'x' or 'X' also marks hexadecimal, so "x1F" and "$1F" both give 31.
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A text with no digits after the spaces, sign and prefix fails here: "", "   ", "-" and "0x"
    // all do, while "0" alone is read as decimal zero.
    if (i == n)
        return std::nullopt;

    // The magnitude never exceeds 2^31, so it cannot overflow 64 bits.
    const quint64 limit = negative ? 2147483648ULL : 2147483647ULL;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i].unicode(), base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // The bound is checked after every digit, so the magnitude is at most limit * 16 + 15
        // before the check. Thus "-2147483648" passes and "2147483648" fails.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating in 64 bits keeps -2147483648 exact before the narrowing cast.
    return static_cast<qint32>(negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude));
}

qint32 StrToInt(QStringView text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(u"''"_s + text.toString() + u"'' is not a valid integer value"_s);
}
