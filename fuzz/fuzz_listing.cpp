// The listing on arbitrary UTF-16 text (the input's bytes taken as code units,
// lone surrogates and NULs included). It must not crash, and must hold exactly
// one entry per code unit: the unit itself, "(", its code, ")", where the code
// is what glibc's GB2312 converter makes of the unit: the cell it encodes the
// unit to, or the marker when it cannot encode it.

#include "ZoneCode.h"

#include <QString>

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void mismatch(QStringView text, qsizetype unitIndex, const char *what)
{
    std::fprintf(stderr, "listing of %lld code units: entry %lld: %s\n", static_cast<long long>(text.size()),
                 static_cast<long long>(unitIndex), what);
    std::abort();
}

// The code a unit must get, from glibc's converter rather than the program's
// table. Code page 936's forms of 0104 and 0110 (U+00B7, U+2014) are GB 2312's
// characters too, though glibc writes only the standard's.
QString expectedCode(char16_t unit)
{
    if (unit == u'\u00B7')
        return u"104"_s;
    if (unit == u'\u2014')
        return u"110"_s;
    static const iconv_t toGb2312 = iconv_open("GB2312", "UTF-16LE");
    if (toGb2312 == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "glibc has no GB2312 converter\n");
        std::abort();
    }
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    unsigned char out[4] = {};
    char *inp = in;
    char *outp = reinterpret_cast<char *>(out);
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    iconv(toGb2312, nullptr, nullptr, nullptr, nullptr);
    if (iconv(toGb2312, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || sizeof out - outLeft != 2)
        return NoZoneCode.toString();
    return QString::number((out[0] - 0xA0) * 100 + (out[1] - 0xA0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);

    const QString listing = ZoneCodeListing(text);

    qsizetype at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (at + 1 >= listing.size() || listing[at] != text[i] || listing[at + 1] != u'(')
            mismatch(text, i, "does not start with the unit and '('");
        const qsizetype close = listing.indexOf(u')', at + 2);
        if (close < 0)
            mismatch(text, i, "has no ')'");
        if (QStringView(listing).sliced(at + 2, close - at - 2) != expectedCode(text[i].unicode()))
            mismatch(text, i, "has the wrong code");
        at = close + 1;
    }
    if (at != listing.size())
        mismatch(text, text.size(), "text after the last entry");
    return 0;
}
