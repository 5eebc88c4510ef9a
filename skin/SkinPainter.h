#pragma once

#include "SkinFile.h"

#include <QBrush>
#include <QMargins>
#include <QRect>
#include <QSize>

class QPainter;

// How the skin paints a part and measures around it, for the style and the
// frame alike: the box (background, border, corners), the border's width on
// each side and the rectangles and sizes that follow from it. A border has
// one width here, for painting and for sizes.
namespace SkinPainter {

// The border of part in states on each side: border-width (1 unless given)
// all round where a border is given, and on a side with a line of its own
// (border-top, -bottom, -left, -right) at least that line's width
// (border-top-width for the top, else 1).
QMargins BorderOf(const TSkinFile &skin, SkinPart part, SkinStates states);
// rect without part's border.
QRect InsideBorder(const TSkinFile &skin, SkinPart part, SkinStates states, const QRect &rect);
// rect without part's border and padding: where its text or glyph goes.
QRect ContentsOf(const TSkinFile &skin, SkinPart part, SkinStates states, const QRect &rect);
// The size of part around contents of size contents: padding, border and
// margin added.
QSize SizeAround(const TSkinFile &skin, SkinPart part, SkinStates states, const QSize &contents);

// A background across rect, edge to edge.
QBrush BrushOf(const TSkinFile::Fill &fill, const QRect &rect);
// Paints part in states over rect: background, border and corners, as every
// boxed part is drawn.
void DrawBox(QPainter *painter, const QRect &rect, const TSkinFile &skin, SkinPart part, SkinStates states);
// Text in colour, laid out in rect by flags (Qt::AlignmentFlag, Qt::TextFlag).
void DrawText(QPainter *painter, const QRect &rect, int flags, const QString &text, const QColor &colour);
// A glyph centred in rect, never scaled up; a null image draws nothing.
void DrawImage(QPainter *painter, const QRect &rect, const QImage &image);
// The one-pixel frame round rect in part's focus-frame colour for states;
// false, and nothing drawn, where the part gives none.
bool DrawFocusFrame(QPainter *painter, const QRect &rect, const TSkinFile &skin, SkinPart part, SkinStates states);

} // namespace SkinPainter
