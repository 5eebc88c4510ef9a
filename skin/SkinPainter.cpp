/*
 * Turns a skin's parts into pixels and sizes. BorderOf works out the border's width on each side
 * from the skin's border keys, and InsideBorder, ContentsOf and SizeAround build on it, so
 * painting and measuring agree on the same widths. DrawBox fills a part's background, flat or as a
 * gradient and clipped to rounded corners where a radius is given, then paints the all-round
 * border and finally the single-side lines over it. DrawText, DrawImage and DrawFocusFrame draw
 * what sits on or around a box. Each function reads the skin through TSkinFile for one part and
 * its states and keeps nothing between calls.
 */
#include "SkinPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace SkinPainter {

// Example: a border with border-width 2 and a border-top with border-top-width 3 give 3 at the top
// and 2 on the other sides; no border but a border-left line gives 1 on the left and 0 elsewhere.
QMargins BorderOf(const TSkinFile &skin, SkinPart part, SkinStates states)
{
    // Without a border key the all-round width is 0, whatever border-width says.
    const int all = skin.Has(part, states, SkinKey::Border)
                        ? skin.Number(part, states, SkinKey::BorderWidth, SkinDefaults::BorderWidth)
                        : 0;
    // A side with a line of its own is never narrower than the all-round border; a side without
    // one keeps the all-round width.
    const auto edge = [&](SkinKey line, int width) { return skin.Has(part, states, line) ? qMax(all, width) : all; };
    return QMargins(
        edge(SkinKey::BorderLeft, SkinDefaults::EdgeWidth),
        edge(SkinKey::BorderTop, skin.Number(part, states, SkinKey::BorderTopWidth, SkinDefaults::EdgeWidth)),
        edge(SkinKey::BorderRight, SkinDefaults::EdgeWidth), edge(SkinKey::BorderBottom, SkinDefaults::EdgeWidth));
}

QRect InsideBorder(const TSkinFile &skin, SkinPart part, SkinStates states, const QRect &rect)
{
    return rect.marginsRemoved(BorderOf(skin, part, states));
}

QRect ContentsOf(const TSkinFile &skin, SkinPart part, SkinStates states, const QRect &rect)
{
    // Border first, then padding, the reverse of the order SizeAround adds them in.
    return InsideBorder(skin, part, states, rect).marginsRemoved(skin.Box(part, states, SkinKey::Padding));
}

QSize SizeAround(const TSkinFile &skin, SkinPart part, SkinStates states, const QSize &contents)
{
    // Each box grows all four sides. Example: contents 40x12, padding 2 all round, border 1 and no
    // margin give 46x18.
    return contents.grownBy(skin.Box(part, states, SkinKey::Padding))
        .grownBy(BorderOf(skin, part, states))
        .grownBy(skin.Box(part, states, SkinKey::Margin));
}

QBrush BrushOf(const TSkinFile::Fill &fill, const QRect &rect)
{
    // Without gradient stops the fill is its flat colour, which may be invalid where the skin
    // gives none.
    if (fill.stops.isEmpty())
        return fill.colour;
    // The end point lies one past the last row or column, so the stops spread over the rect's full
    // height or width.
    QLinearGradient gradient(rect.topLeft(), fill.orientation == Qt::Vertical ? QPointF(rect.left(), rect.bottom() + 1)
                                                                              : QPointF(rect.right() + 1, rect.top()));
    gradient.setStops(fill.stops);
    return gradient;
}

void DrawBox(QPainter *painter, const QRect &rect, const TSkinFile &skin, SkinPart part, SkinStates states)
{
    // Background, border and single-side lines are painted in that order, each over the one
    // before.
    const TSkinFile::Fill fill = skin.Background(part, states);
    const QColor border = skin.Colour(part, states, SkinKey::Border);
    const QMargins edges = BorderOf(skin, part, states);
    // The width all round; the lines of single sides are painted over it.
    const int width = border.isValid() ? skin.Number(part, states, SkinKey::BorderWidth, SkinDefaults::BorderWidth) : 0;
    // A radius of 0 or less gives square corners and no clipping.
    const int radius = skin.Number(part, states, SkinKey::Radius);
    painter->save();
    if (fill.colour.isValid()) {
        if (radius > 0) {
            // Under the border, up to its middle, as the border's corners round.
            QPainterPath clip;
            // The clip is inset by half the border's width, so the fill reaches the middle of the
            // border line and the antialiased arcs cover its edge.
            const qreal half = width / 2.0;
            clip.addRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), radius - half, radius - half);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setClipPath(clip, Qt::IntersectClip);
        }
        painter->fillRect(rect, BrushOf(fill, rect));
        // Clipping is turned off before the border, so the rounded clip cannot cut into the corner
        // arcs.
        painter->setClipping(false);
    }
    if (width > 0) {
        // Straight edges between the corners, and each corner as two arcs of
        // 45 degrees, one with each edge it joins: the way Qt draws a rounded
        // border, so that the corners blend alike.
        const int r = qMin(radius, qMin(rect.width(), rect.height()) / 2);
        // With r clamped to half the shorter side (a radius of 6 on a 20x10 rect gives r = 5),
        // each straight edge leaves r pixels at both ends for the arcs and never gets a negative
        // length.
        painter->fillRect(QRect(rect.left() + r, rect.top(), rect.width() - 2 * r, width), border);
        painter->fillRect(QRect(rect.left() + r, rect.bottom() - width + 1, rect.width() - 2 * r, width), border);
        painter->fillRect(QRect(rect.left(), rect.top() + r, width, rect.height() - 2 * r), border);
        painter->fillRect(QRect(rect.right() - width + 1, rect.top() + r, width, rect.height() - 2 * r), border);
        if (r > 0) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(border, width, Qt::SolidLine, Qt::SquareCap));
            painter->setBrush(Qt::NoBrush);
            const qreal half = width / 2.0;
            // The arcs run along the middle of the pen, half a width inside the rect, so their
            // circle is 2r less one width across. Example: r 4 and width 1 give a square of side 7
            // at rect.left() + 0.5.
            const qreal side = 2 * r - width;
            const qreal left = rect.left() + half;
            const qreal top = rect.top() + half;
            // The top-left of the right-hand corners' square: 2r back from the rect's right end,
            // plus half the pen.
            const qreal right = rect.left() + rect.width() - 2 * r + half;
            const qreal bottom = rect.top() + rect.height() - 2 * r + half;
            // Start angles are in degrees counter-clockwise from three o'clock: the top-left
            // corner covers 90 to 180, top-right 0 to 90, bottom-left 180 to 270 and bottom-right
            // 270 to 360.
            const std::pair<QPointF, int> corners[] = {
                {{left, top}, 90}, {{right, top}, 0}, {{left, bottom}, 180}, {{right, bottom}, 270}};
            for (const auto &[corner, start] : corners) {
                // QPainter takes angles in sixteenths of a degree, hence the factor 16.
                painter->drawArc(QRectF(corner, QSizeF(side, side)), start * 16, 45 * 16);
                painter->drawArc(QRectF(corner, QSizeF(side, side)), (start + 45) * 16, 45 * 16);
            }
        }
    }
    // The lines of single sides, as wide as BorderOf counts them.
    if (const QColor top = skin.Colour(part, states, SkinKey::BorderTop); top.isValid())
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), edges.top()), top);
    if (const QColor bottom = skin.Colour(part, states, SkinKey::BorderBottom); bottom.isValid())
        painter->fillRect(QRect(rect.left(), rect.bottom() - edges.bottom() + 1, rect.width(), edges.bottom()), bottom);
    if (const QColor left = skin.Colour(part, states, SkinKey::BorderLeft); left.isValid())
        painter->fillRect(QRect(rect.left(), rect.top(), edges.left(), rect.height()), left);
    if (const QColor right = skin.Colour(part, states, SkinKey::BorderRight); right.isValid())
        painter->fillRect(QRect(rect.right() - edges.right() + 1, rect.top(), edges.right(), rect.height()), right);
    // Restoring here undoes the antialiasing hint, pen and brush set for the corners.
    painter->restore();
}

void DrawText(QPainter *painter, const QRect &rect, int flags, const QString &text, const QColor &colour)
{
    // Saved and restored so the pen set for the text does not reach later drawing.
    painter->save();
    painter->setPen(colour);
    painter->drawText(rect, flags, text);
    painter->restore();
}

void DrawImage(QPainter *painter, const QRect &rect, const QImage &image)
{
    if (image.isNull())
        return;
    // Centred as Qt centres an item, never scaled up.
    painter->drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, image.size().boundedTo(rect.size()), rect),
                       image);
}

// The side strips start below the top strip and stop above the bottom one, so each corner pixel is
// painted once; an empty rect or no focus-frame colour draws nothing and returns false.
bool DrawFocusFrame(QPainter *painter, const QRect &rect, const TSkinFile &skin, SkinPart part, SkinStates states)
{
    const QColor colour = skin.Colour(part, states, SkinKey::FocusFrame);
    if (!colour.isValid() || rect.isEmpty())
        return false;
    const int w = SkinDefaults::FocusFrameWidth;
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    painter->fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    painter->fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), colour);
    painter->fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), colour);
    return true;
}

} // namespace SkinPainter
