/*
 * Words a TextProblem as a short text: its kind, then its bytes in lower-case two-digit hex or its
 * UTF-16 unit via CodePointText. One switch serves both entry points, which differ only in the
 * function that words the message template: identity for English, Translated for the user's
 * language.
 */
#include "TextProblem.h"

#include "HexText.h"
#include "Messages.h"

namespace {

const char *inEnglish(const char *text)
{
    return text;
}

std::string problemText(const TextProblem &problem, const char *(*words)(const char *))
{
    const auto byte = [&](std::size_t at) {
        return HexText(static_cast<unsigned char>(problem.bytes[at]), 2, HexCase::Lower);
    };
    switch (problem.kind) {
    case TextProblem::InvalidUtf8: {
        std::string bytes;
        // Bytes are joined by single spaces, so e4 then b8 gives "e4 b8".
        for (std::size_t i = 0; i < problem.bytes.size(); ++i) {
            // Appended, not prepended: MinGW's GCC 12 at -O3 takes "lit" +
            // string for an overlapping copy (-Wrestrict).
            if (i > 0)
                bytes += ' ';
            bytes += byte(i);
        }
        return Format(words(N_("invalid UTF-8 (%s)")), {bytes});
    }
    case TextProblem::LoneSurrogate: return Format(words(N_("lone surrogate %s")), {CodePointText(problem.unit)});
    // GBK and UTF-16 problems show only their first byte.
    case TextProblem::InvalidGbk: return Format(words(N_("invalid GBK (%s)")), {byte(0)});
    case TextProblem::InvalidUtf16: return Format(words(N_("incomplete UTF-16 (%s)")), {byte(0)});
    }
    // Only a kind outside the enum reaches here, and it yields an empty text.
    return {};
}

} // namespace

std::string TextProblemText(const TextProblem &problem)
{
    return problemText(problem, inEnglish);
}

std::string TextProblemMessage(const TextProblem &problem)
{
    return problemText(problem, Translated);
}
