#pragma once

#include <QValidator>

// What a one-line edit keeps of whatever reaches it, typed, pasted, dropped
// or set; TForm gives one to every QLineEdit of its layout that has no
// validator of its own.
// - One line. A paste keeps its text up to its first line break, as the
//   one-line edit of the system these layouts come from does; Qt's QLineEdit
//   keeps the breaks and draws them as spaces, so they reach a listing
//   unseen and break it. A line break is any of Unicode's: CR LF, LF, CR, VT,
//   FF, NEL, U+2028, U+2029.
// - Whole characters. The length limit counts UTF-16 units and may cut a
//   surrogate pair; the half left over is dropped with its partner.
// - Neither U+FDD0 nor U+FDD1, noncharacters that Qt's text documents take
//   for frame boundaries: in a listing, each would start a new line.
// An edit whose text this changes loses its undo history (QLineEdit clears
// it when a validator rewrites the text).
class OneLineValidator : public QValidator
{
    Q_OBJECT

public:
    explicit OneLineValidator(QObject *parent = nullptr);

    // Rewrites input as above, moving pos with the text around it; the result
    // is always acceptable.
    State validate(QString &input, int &pos) const override;
};
