// The listing on arbitrary UTF-16 text (the input's bytes taken as code units,
// lone surrogates and NULs included). It must not crash, and must hold exactly
// one entry per code unit: the unit itself, "(", its code, ")", where the code
// is the marker or the number made of that unit's own two code-page bytes.

#include "ZoneCode.h"
#include "codepage.h"

#include <QString>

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

// The code a unit must get, derived from its bytes without the zone-code
// routines.
QString expectedCode(char16_t unit)
{
    const AnsiChar ansi(unit);
    const QByteArrayView bytes = ansi.bytes();
    const auto inGrid = [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0xA1 && value <= 0xFE;
    };
    if (bytes.size() != 2 || !inGrid(bytes[0]) || !inGrid(bytes[1]))
        return NoZoneCode.toString();
    const int zone = static_cast<unsigned char>(bytes[0]) - 0xA0;
    const int position = static_cast<unsigned char>(bytes[1]) - 0xA0;
    return QString::number(zone * 100 + position);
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
