#pragma once

#include <QColor>
#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QString>

// A skin as data: the values of each part of each look, per state, and the
// small images they name, read from a skin file (docs/skin.md describes the
// format). The reader knows every part, state and key there is and rejects
// anything else with the file, the line and the key named, so that a typing
// error in a skin stops the program instead of quietly changing the look.
class TSkinFile
{
public:
    // The states a part can have its own values for. When several hold, the
    // first of them in this order that gives a key wins, then the part's own
    // value.
    enum State : unsigned {
        Disabled = 1u << 0,
        ReadOnly = 1u << 1,
        Pressed = 1u << 2,
        Selected = 1u << 3,
        Focus = 1u << 4,
        Hover = 1u << 5,
        Inactive = 1u << 6,
    };
    using States = unsigned;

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

    // The values of part (e.g. "button", "scrollbar.handle") in states; a
    // key the skin does not give yields fallback.
    QColor Colour(QStringView part, States states, QStringView key, const QColor &fallback = {}) const;
    int Number(QStringView part, States states, QStringView key, int fallback = 0) const;
    // A box of four numbers (padding, margin), given as CSS gives them.
    QMargins Box(QStringView part, States states, QStringView key) const;
    // The background; plain colours and gradients alike.
    Fill Background(QStringView part, States states) const;
    // A word: a font weight ("bold") or the name of an image.
    QString Word(QStringView part, States states, QStringView key) const;
    // The image part names under key "image" in states, null if none.
    QImage Image(QStringView part, States states) const;
    bool Has(QStringView part, States states, QStringView key) const;

private:
    struct Value
    {
        QColor colour;
        Fill fill;
        QList<int> numbers;
        QString word;
    };
    const Value *find(QStringView part, States states, QStringView key) const;

    // Every value, by part, state (0 for the part's own) and key, each
    // numbered by its place in the reader's tables: a look-up costs no
    // allocation, which matters as the style asks for every part it draws.
    QHash<int, Value> m_values;
    QHash<QString, QImage> m_images;
};
