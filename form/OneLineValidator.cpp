#include "OneLineValidator.h"

namespace {

bool isLineBreak(QChar c) noexcept
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // NEL
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator: return true;
    default: return false;
    }
}

// Qt's QTextBeginningOfFrame and QTextEndOfFrame.
bool isFrameMarker(QChar c) noexcept
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// Removes count units at from, keeping pos on the same character.
void removeAt(QString &text, int &pos, qsizetype from, qsizetype count)
{
    text.remove(from, count);
    if (pos > from)
        pos -= int(qMin<qsizetype>(count, pos - from));
}

} // namespace

OneLineValidator::OneLineValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State OneLineValidator::validate(QString &input, int &pos) const
{
    qsizetype i = 0;
    while (i < input.size()) {
        const QChar c = input[i];
        if (isLineBreak(c)) {
            // The cursor stands after what was just inserted: the lines that
            // followed the first break go, the text after the cursor stays.
            // A whole text set at once has the cursor at its end.
            removeAt(input, pos, i, (pos > i ? pos : input.size()) - i);
        } else if (isFrameMarker(c)) {
            removeAt(input, pos, i, 1);
        } else if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            i += 2;
        } else if (c.isSurrogate()) {
            removeAt(input, pos, i, 1);
        } else {
            ++i;
        }
    }
    return Acceptable;
}
