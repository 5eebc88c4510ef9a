#pragma once

#include "SkinNames.h"

#include <QColor>
#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QString>

// A skin as data: the values of each part of each look, per state, and the
// small images they name, read from a skin file (docs/skin.md describes the
// format). The reader knows every part, state and key there is (SkinNames.h)
// and rejects anything else with the file, the line and the key named, so
// that a typing error in a skin stops the program instead of quietly
// changing the look.
class TSkinFile
{
public:
    // A background: nothing, one colour, or a gradient across the part.
    struct Fill
    {
        QColor colour; // invalid: no background
        QGradientStops stops; // empty: plain colour
        Qt::Orientation orientation = Qt::Vertical;
    };

    TSkinFile() = default;

    // Reads the skin at path. Throws EComponentError naming the file, the line
    // and the key of the first thing it cannot read, or the file when it is
    // missing.
    static TSkinFile Read(const QString &path);
    // Reads a skin from text; path only names it in errors.
    static TSkinFile Parse(const QString &path, const QByteArray &text);

    // The values of part in states; a key the skin does not give yields
    // fallback.
    QColor Colour(SkinPart part, SkinStates states, SkinKey key, const QColor &fallback = {}) const;
    int Number(SkinPart part, SkinStates states, SkinKey key, int fallback = 0) const;
    // A box of four numbers (padding, margin), given as CSS gives them.
    QMargins Box(SkinPart part, SkinStates states, SkinKey key) const;
    // The background; plain colours and gradients alike.
    Fill Background(SkinPart part, SkinStates states) const;
    // A word: a font weight ("bold") or the name of an image.
    QString Word(SkinPart part, SkinStates states, SkinKey key) const;
    // The image part names under key image in states, null if none.
    QImage Image(SkinPart part, SkinStates states) const;
    bool Has(SkinPart part, SkinStates states, SkinKey key) const;

private:
    struct Value
    {
        QColor colour;
        Fill fill;
        QList<int> numbers;
        QString word;
    };
    const Value *find(SkinPart part, SkinStates states, SkinKey key) const;

    // Every value, by part, state (0 for the part's own) and key: a look-up
    // costs no allocation, which matters as the style asks for every part it
    // draws.
    QHash<int, Value> m_values;
    QHash<QString, QImage> m_images;
};
