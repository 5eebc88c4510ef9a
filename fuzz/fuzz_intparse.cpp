// Differential fuzzing of the integer parser. Every input, read as UTF-8, must
// get the same verdict and value from TryStrToInt and StrToInt as from the
// reference model below, and a rejection must quote the input exactly.
//
// The model is written from the rules in IntParse.h alone and works another
// way: the parser accumulates digit by digit with an overflow check per step;
// the model cuts the text into spaces, sign, prefix and digits, compares the
// digit string with the limit as text, and lets std::from_chars compute the
// value.

#include "Exceptions.h"
#include "IntParse.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

bool isDigitOf(char16_t c, int base)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

std::optional<qint32> referenceValue(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return std::nullopt;
    text.remove_prefix(first);

    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }

    int base = 10;
    for (const std::u16string_view prefix : {u"$", u"x", u"X", u"0x", u"0X"}) {
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (text.empty())
        return std::nullopt;

    std::string digits;
    for (const char16_t c : text) {
        if (!isDigitOf(c, base))
            return std::nullopt;
        digits += static_cast<char>(c >= u'A' && c <= u'F' ? c - u'A' + u'a' : c);
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));

    const std::string_view limit = base == 16 ? (negative ? "80000000" : "7fffffff")
                                              : (negative ? "2147483648" : "2147483647");
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;

    std::int64_t magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

QString describe(const std::optional<qint32> &verdict)
{
    return verdict ? QString::number(*verdict) : u"rejected"_s;
}

[[noreturn]] void mismatch(const QString &text, const char *what, const QString &got, const QString &expected)
{
    std::fprintf(stderr, "intparse mismatch on \"%s\" (%s): got %s, the model says %s\n", qUtf8Printable(text), what,
                 qUtf8Printable(got), qUtf8Printable(expected));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<qint32> expected = referenceValue(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), text.size()));

    const std::optional<qint32> parsed = TryStrToInt(text);
    if (parsed != expected)
        mismatch(text, "TryStrToInt", describe(parsed), describe(expected));

    try {
        const qint32 value = StrToInt(text);
        if (value != expected)
            mismatch(text, "StrToInt", QString::number(value), describe(expected));
    } catch (const EConvertError &error) {
        if (expected)
            mismatch(text, "StrToInt", u"EConvertError: "_s + error.Message(), describe(expected));
        const QString message = u"''"_s + text + u"'' is not a valid integer value"_s;
        if (error.Message() != message)
            mismatch(text, "StrToInt message", error.Message(), message);
    }
    return 0;
}
