#include "TextProblem.h"

#include "HexText.h"

std::string TextProblemText(const TextProblem &problem)
{
    switch (problem.kind) {
    case TextProblem::InvalidUtf8: {
        std::string text = "invalid UTF-8 (";
        for (std::size_t i = 0; i < problem.bytes.size(); ++i) {
            if (i > 0)
                text += ' ';
            text += HexText(static_cast<unsigned char>(problem.bytes[i]), 2, HexCase::Lower);
        }
        return text + ')';
    }
    case TextProblem::LoneSurrogate: return "lone surrogate " + CodePointText(problem.unit);
    case TextProblem::InvalidGbk:
        return "invalid GBK (" + HexText(static_cast<unsigned char>(problem.bytes[0]), 2, HexCase::Lower) + ')';
    case TextProblem::InvalidUtf16:
        return "incomplete UTF-16 (" + HexText(static_cast<unsigned char>(problem.bytes[0]), 2, HexCase::Lower) + ')';
    }
    return {};
}
