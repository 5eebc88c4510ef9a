// CharToZoneCode on arbitrary byte strings. The bytes live in a buffer of
// exactly their length (libFuzzer's), so AddressSanitizer catches a read past
// the end; the result must be the code of exactly the first two bytes when
// glibc's GB2312 converter reads them as one character, whatever follows
// them, and the marker otherwise. AnsiToText gets the same bytes, since codes
// typed into the window reach the code page the same way.

#include "ZoneCode.h"
#include "CodePage.h"

#include <QString>

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString expectedCode(const std::uint8_t *data, std::size_t size)
{
    const auto inGrid = [](std::uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; };
    if (size < 2 || !inGrid(data[0]) || !inGrid(data[1]))
        return NoZoneCode.toString();
    static const iconv_t fromGb2312 = iconv_open("UTF-16LE", "GB2312");
    if (fromGb2312 == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "glibc has no GB2312 converter\n");
        std::abort();
    }
    char in[2] = {static_cast<char>(data[0]), static_cast<char>(data[1])};
    char out[8];
    char *inp = in;
    char *outp = out;
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    iconv(fromGb2312, nullptr, nullptr, nullptr, nullptr);
    if (iconv(fromGb2312, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
        return NoZoneCode.toString();
    return QString::number((data[0] - 0xA0) * 100 + (data[1] - 0xA0));
}

[[noreturn]] void mismatch(const QByteArrayView bytes, const char *what, const QString &got, const QString &expected)
{
    std::fprintf(stderr, "%s mismatch on bytes %s: got \"%s\", expected %s\n", what,
                 bytes.toByteArray().toHex(' ').constData(), qUtf8Printable(got), qUtf8Printable(expected));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));

    const QString code = CharToZoneCode(bytes);
    const QString expected = expectedCode(data, size);
    if (code != expected)
        mismatch(bytes, "CharToZoneCode", code, expected);

    const QString text = AnsiToText(bytes);
    qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        end = bytes.size();
    // Never more code units than bytes before the terminator.
    if (text.size() > end)
        mismatch(bytes, "AnsiToText", text, u"at most %1 code units"_s.arg(end));
    return 0;
}
