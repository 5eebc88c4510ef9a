// The command line's stream converter, the one stateful parser of untrusted
// input: bytes arrive from a pipe in pieces of any size, so a character, an
// ill-formed sequence, a CR LF may be cut anywhere. Any input, read in each
// encoding (UTF-8, GBK, and UTF-16 when it starts with a byte-order mark, or
// the one its first block or first line shows), in both forms (listing and
// table), must give the same output and the same reports fed whole, byte by
// byte, and in chunks of sizes the fuzzer chooses (empty ones among them);
// and every problem is reported once, with the place it had in the input. An
// encoding decided by the start is decided the same however the input is
// cut, and reads exactly as that encoding asked for would. So must the audit
// of --check: the same findings at the same lines and columns, however the
// input is cut.
//
// Input: the first two bytes choose the chunk sizes, the rest is the text.

#include "Audit.h"
#include "InputText.h"
#include "TextConverter.h"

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
    InputEncoding decided = InputEncoding::Auto;

    bool operator==(const Outcome &) const = default;
};

// Feed gets a function that takes a chunk.
template <class Feed>
Outcome convert(TextConverter::Form form, InputEncoding encoding, bool firstLine, Feed feed)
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
    if (firstLine)
        input.decideOnFirstLine();
    feed([&](std::string_view chunk) { input.feed(chunk); });
    input.finish();
    converter.finish();
    out.flush();
    outcome.invalid = converter.problems();
    outcome.decided = input.encoding();
    return outcome;
}

// The findings of --check, "line:column:what".
template <class Feed>
Outcome audit(InputEncoding encoding, Feed feed)
{
    Outcome outcome;
    InputText *text = nullptr;
    Gb2312Audit audit([&](const Finding &finding) {
        std::string what = finding.character != 0
                               ? std::to_string(finding.character) + ' ' + std::to_string(finding.gbk.value())
                               : TextProblemText(text->original(finding.problem));
        outcome.reports.push_back(std::to_string(finding.line) + ':' + std::to_string(finding.column) + ':' + what);
    });
    InputText input(encoding, [&](std::string_view utf8) { audit.feed(utf8); });
    text = &input;
    feed([&](std::string_view chunk) { input.feed(chunk); });
    input.finish();
    audit.finish();
    outcome.invalid = audit.findings();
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

    // Sizes 0..7 drawn from the seed's low twelve bits, four in turn, each
    // scaled by a factor from its top four so that long chunks come up too.
    // Empty chunks are fed as well, but never only empty ones.
    const unsigned sizes = (seed & 0xFFF) != 0 ? seed & 0xFFF : 1;
    const std::size_t scale = 1 + (seed >> 12);
    const auto whole = [&](const auto &feed) { feed(text); };
    const auto bytewise = [&](const auto &feed) {
        for (std::size_t i = 0; i < text.size(); ++i)
            feed(text.substr(i, 1));
    };
    const auto chunked = [&](const auto &feed) {
        std::size_t at = 0;
        for (unsigned step = 0; at < text.size(); ++step) {
            const std::size_t length = ((sizes >> (3 * (step % 4))) & 7) * scale;
            const std::string_view chunk = text.substr(at, length);
            feed(chunk);
            at += chunk.size();
        }
    };

    for (const auto encoding : {InputEncoding::Utf8, InputEncoding::Gbk, InputEncoding::Auto}) {
        for (const auto form : {TextConverter::Form::Listing, TextConverter::Form::Table}) {
            // The first line decides only where the start does.
            for (const bool firstLine : {false, true}) {
                if (firstLine && encoding != InputEncoding::Auto)
                    break;
                const Outcome reference = convert(form, encoding, firstLine, whole);
                if (reference.invalid != reference.reports.size())
                    mismatch("whole (counted against reported)", text, reference, reference);
                if (reference.decided == InputEncoding::Auto)
                    mismatch("whole (left undecided)", text, reference, reference);
                if (encoding == InputEncoding::Auto) {
                    Outcome asked = convert(form, reference.decided, false, whole);
                    asked.decided = reference.decided;
                    if (asked != reference)
                        mismatch("whole in the encoding decided", text, asked, reference);
                }
                if (const Outcome got = convert(form, encoding, firstLine, bytewise); got != reference)
                    mismatch("byte by byte", text, got, reference);
                if (const Outcome got = convert(form, encoding, firstLine, chunked); got != reference)
                    mismatch("in chosen chunks", text, got, reference);
            }
        }
        const Outcome reference = audit(encoding, whole);
        if (reference.invalid != reference.reports.size())
            mismatch("to the audit whole (counted against found)", text, reference, reference);
        if (const Outcome got = audit(encoding, bytewise); got != reference)
            mismatch("to the audit byte by byte", text, got, reference);
        if (const Outcome got = audit(encoding, chunked); got != reference)
            mismatch("to the audit in chosen chunks", text, got, reference);
    }
    return 0;
}
