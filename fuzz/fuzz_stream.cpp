// The command line's stream converter, the one stateful parser of untrusted
// input: bytes arrive from a pipe in pieces of any size, so a character, an
// ill-formed sequence, a CR LF may be cut anywhere. Any input, read in each
// encoding (UTF-8, GBK, and UTF-16 when it starts with a byte-order mark), in
// both forms (listing and table), must give the same output and the same
// reports fed whole, byte by byte, and in chunks of sizes the fuzzer chooses
// (empty ones among them); and every problem is reported once, with the
// place it had in the input.
//
// Input: the first two bytes choose the chunk sizes, the rest is the text.

#include "InputText.h"
#include "ZoneCodeStream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome
{
    std::string out;
    std::vector<std::string> reports;
    std::uint64_t invalid = 0;

    bool operator==(const Outcome &) const = default;
};

// Feed gets a function that takes a chunk.
template <class Feed>
Outcome convert(TextConverter::Form form, InputEncoding encoding, Feed feed)
{
    Outcome outcome;
    Output out([&](std::string_view bytes) {
        outcome.out.append(bytes);
        return 0;
    });
    InputText *text = nullptr;
    TextConverter converter(out, form, TextConverter::Source::Lines, [&](const TextProblem &found) {
        const TextProblem problem = text->original(found);
        outcome.reports.push_back(std::to_string(problem.place.line) + ':' + std::to_string(problem.place.byte) + ':'
                                  + TextProblemText(problem));
    });
    InputText input(encoding, [&](std::string_view utf8) { converter.feed(utf8); });
    text = &input;
    feed([&](std::string_view chunk) { input.feed(chunk); });
    input.finish();
    converter.finish();
    out.flush();
    outcome.invalid = converter.problems();
    return outcome;
}

[[noreturn]] void mismatch(const char *how, std::string_view text, const Outcome &got, const Outcome &whole)
{
    std::fprintf(stderr,
                 "stream converter: fed %s, %zu input bytes give %zu output bytes and %zu reports; "
                 "fed whole, %zu and %zu\n",
                 how, text.size(), got.out.size(), got.reports.size(), whole.out.size(), whole.reports.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned seed = data[0] | (data[1] << 8);
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);

    for (const auto form : {TextConverter::Form::Listing, TextConverter::Form::Table}) {
        for (const auto encoding : {InputEncoding::Utf8, InputEncoding::Gbk}) {
            const Outcome whole = convert(form, encoding, [&](const auto &feed) { feed(text); });
            if (whole.invalid != whole.reports.size())
                mismatch("whole (counted against reported)", text, whole, whole);

            const Outcome bytewise = convert(form, encoding, [&](const auto &feed) {
                for (std::size_t i = 0; i < text.size(); ++i)
                    feed(text.substr(i, 1));
            });
            if (bytewise != whole)
                mismatch("byte by byte", text, bytewise, whole);

            // Sizes 0..7 drawn from the seed's low twelve bits, four in turn,
            // each scaled by a factor from its top four so that long chunks
            // come up too. Empty chunks are fed as well, but never only empty
            // ones.
            const unsigned sizes = (seed & 0xFFF) != 0 ? seed & 0xFFF : 1;
            const std::size_t scale = 1 + (seed >> 12);
            const Outcome chunked = convert(form, encoding, [&](const auto &feed) {
                std::size_t at = 0;
                for (unsigned step = 0; at < text.size(); ++step) {
                    const std::size_t length = ((sizes >> (3 * (step % 4))) & 7) * scale;
                    const std::string_view chunk = text.substr(at, length);
                    feed(chunk);
                    at += chunk.size();
                }
            });
            if (chunked != whole)
                mismatch("in chosen chunks", text, chunked, whole);
        }
    }
    return 0;
}
