#include "SkinFile.h"

#include "ComponentError.h"

#include <QFile>
#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Every part a skin can give values for.
constexpr QStringView Parts[] = {
    u"frame",
    u"caption",
    u"caption.title",
    u"caption.icon",
    u"caption.minimize",
    u"caption.close",
    u"panel",
    u"statusbar",
    u"button",
    u"speedbutton",
    u"edit",
    u"combobox",
    u"combobox.drop-down",
    u"spin",
    u"spin.button",
    u"spin.up",
    u"spin.down",
    u"checkbox",
    u"checkbox.indicator",
    u"radiobutton",
    u"radiobutton.indicator",
    u"groupbox",
    u"groupbox.title",
    u"scrollbar",
    u"scrollbar.handle",
    u"scrollbar.line",
    u"scrollbar.up",
    u"scrollbar.down",
    u"scrollbar.left",
    u"scrollbar.right",
    u"trackbar.groove",
    u"trackbar.handle",
    u"progress",
    u"progress.chunk",
    u"tabbuttons.pane",
    u"tabbuttons.tab",
    u"tab.pane",
    u"tab.tab",
    u"menu",
    u"menu.item",
    u"menu.separator",
    u"menubar",
    u"menubar.item",
    u"toolbar",
    u"hint",
};

// The states, in the order of TSkinFile::State's bits.
constexpr QStringView StateNames[] = {u"disabled", u"read-only", u"pressed", u"selected",
                                      u"focus",    u"hover",     u"inactive"};

enum class Type { Colour, Fill, Number, Box, Word };

struct Key
{
    QStringView name;
    Type type;
};

constexpr Key Keys[] = {
    {u"text", Type::Colour},
    {u"border", Type::Colour},
    {u"border-top", Type::Colour},
    {u"border-bottom", Type::Colour},
    {u"border-left", Type::Colour},
    {u"selection-text", Type::Colour},
    {u"selection-background", Type::Colour},
    {u"dot", Type::Colour},
    {u"background", Type::Fill},
    {u"padding", Type::Box},
    {u"margin", Type::Box},
    {u"border-width", Type::Number},
    {u"border-top-width", Type::Number},
    {u"radius", Type::Number},
    {u"width", Type::Number},
    {u"height", Type::Number},
    {u"spacing", Type::Number},
    {u"offset", Type::Number},
    {u"font", Type::Word},
    {u"image", Type::Word},
};

const Key *keyNamed(QStringView name)
{
    const auto found = std::find_if(std::begin(Keys), std::end(Keys), [&](const Key &key) { return key.name == name; });
    return found == std::end(Keys) ? nullptr : found;
}

int partIndex(QStringView name)
{
    const auto found = std::find(std::begin(Parts), std::end(Parts), name);
    return found == std::end(Parts) ? -1 : int(found - std::begin(Parts));
}

// Where a value lives: part, state (0: the part's own, else its bit + 1), key.
constexpr int slotOf(int part, int state, int key)
{
    return (part * 8 + state) * 32 + key;
}
static_assert(std::size(Keys) <= 32);

// Where the reader is, for its messages.
struct Place
{
    QString path;
    int line = 0;
    QString key;

    [[noreturn]] void fail(const QString &what) const
    {
        throw EComponentError(u"%1:%2: %3: %4"_s.arg(path).arg(line).arg(key, what));
    }
};

QColor colourFrom(QStringView text, const Place &place)
{
    // #rrggbb, or #aarrggbb with the opacity first.
    const bool shaped = text.startsWith(u'#') && (text.size() == 7 || text.size() == 9)
                        && std::all_of(text.begin() + 1, text.end(), [](QChar c) { return isxdigit(c.unicode()); });
    if (!shaped)
        place.fail(u"\""_s + text + u"\" is not a colour (#rrggbb or #aarrggbb)"_s);
    return QColor::fromString(text);
}

int numberFrom(QStringView text, const Place &place)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0 || number > 999)
        place.fail(u"\""_s + text + u"\" is not a number of pixels"_s);
    return number;
}

TSkinFile::Fill fillFrom(QStringView text, const Place &place)
{
    TSkinFile::Fill fill;
    if (text == u"none")
        return fill;
    if (text.startsWith(u'#')) {
        fill.colour = colourFrom(text, place);
        return fill;
    }
    // "vertical #a, #b 55%, #c": a gradient from the top (or the left) edge;
    // a stop without a place is spread evenly between its neighbours.
    const qsizetype space = text.indexOf(u' ');
    const QStringView direction = text.left(space);
    if (space < 0 || (direction != u"vertical" && direction != u"horizontal"))
        place.fail(u"\""_s + text + u"\" is not a background (none, a colour, or vertical/horizontal colours)"_s);
    fill.orientation = direction == u"vertical" ? Qt::Vertical : Qt::Horizontal;
    const QList<QStringView> items = text.mid(space + 1).split(u',');
    if (items.size() < 2)
        place.fail(u"a gradient needs two colours at least"_s);
    QList<qreal> at;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QList<QStringView> words = items[i].trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            place.fail(u"\""_s + items[i].trimmed() + u"\" is not a colour with an optional place (55%)"_s);
        qreal position = i == 0 ? 0 : i == items.size() - 1 ? 1 : -1;
        if (words.size() == 2) {
            if (!words[1].endsWith(u'%'))
                place.fail(u"\""_s + words[1] + u"\" is not a place in percent"_s);
            position = numberFrom(words[1].chopped(1), place) / 100.0;
        }
        fill.stops.append({position, colourFrom(words[0], place)});
    }
    for (qsizetype i = 1; i < fill.stops.size() - 1; ++i) {
        if (fill.stops[i].first < 0) {
            qsizetype next = i + 1;
            while (fill.stops[next].first < 0)
                ++next;
            const qreal before = fill.stops[i - 1].first;
            fill.stops[i].first = before + (fill.stops[next].first - before) / (next - i + 1);
        }
    }
    fill.colour = fill.stops.constFirst().second;
    return fill;
}

} // namespace

TSkinFile TSkinFile::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EComponentError(u"The skin "_s + path + u" cannot be read"_s);
    return Parse(path, file.readAll());
}

TSkinFile TSkinFile::Parse(const QString &path, const QByteArray &text)
{
    TSkinFile skin;
    Place place{path, 0, {}};
    QString part; // the section being read; empty before the first
    int partNumber = -1;
    int state = -1; // its state's bit, -1 for the part's own values
    QString image; // the image section being read
    QHash<QChar, QColor> palette;
    QList<QString> rows;
    bool inHeader = false;
    bool formatSeen = false;
    // Image names used by parts, checked once every image is read.
    QList<std::pair<Place, QString>> imageUses;

    const auto finishImage = [&] {
        if (image.isEmpty())
            return;
        if (rows.isEmpty())
            place.fail(u"the image has no rows"_s);
        QImage pixels(int(rows.constFirst().size()), int(rows.size()), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QChar c = rows[y][x];
                pixels.setPixelColor(x, y, c == u'.' ? QColor(Qt::transparent) : palette.value(c));
            }
        }
        skin.m_images.insert(image, pixels);
        image.clear();
        palette.clear();
        rows.clear();
    };

    const QString all = QString::fromUtf8(text);
    for (const QStringView rawLine : QStringTokenizer{all, u'\n'}) {
        ++place.line;
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            place.key = line.toString();
            if (!line.endsWith(u']'))
                place.fail(u"a section is written [part] or [part:state]"_s);
            // The rows of an image end with the next section.
            const int imageLine = place.line;
            finishImage();
            place.line = imageLine;
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            inHeader = name == u"skin";
            part.clear();
            state = -1;
            if (inHeader)
                continue;
            if (name.startsWith(u"image ")) {
                image = name.mid(6).trimmed();
                if (image.isEmpty() || skin.m_images.contains(image))
                    place.fail(image.isEmpty() ? u"an image needs a name"_s : u"the image is named twice"_s);
                continue;
            }
            const qsizetype colon = name.indexOf(u':');
            part = name.left(colon);
            partNumber = partIndex(part);
            if (partNumber < 0)
                place.fail(u"no part of a skin is called "_s + part);
            if (colon >= 0) {
                const QStringView stateName = QStringView(name).mid(colon + 1);
                const auto found = std::find(std::begin(StateNames), std::end(StateNames), stateName);
                if (found == std::end(StateNames))
                    place.fail(u"no state is called "_s + stateName);
                state = int(found - std::begin(StateNames));
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        place.key = line.left(equals).trimmed().toString();
        if (equals <= 0)
            place.fail(u"a value is written key = value"_s);
        const QString value = line.mid(equals + 1).trimmed().toString();
        if (value.isEmpty())
            place.fail(u"the value is missing"_s);

        if (inHeader) {
            if (place.key == u"name")
                continue;
            if (place.key != u"format")
                place.fail(u"the [skin] section has only name and format"_s);
            if (value != u"1")
                place.fail(u"this program reads skins of format 1"_s);
            formatSeen = true;
            continue;
        }
        if (!image.isEmpty()) {
            if (place.key == u"row") {
                if (!rows.isEmpty() && rows.constFirst().size() != value.size())
                    place.fail(u"every row of an image has the same width"_s);
                for (const QChar c : value) {
                    if (c != u'.' && !palette.contains(c))
                        place.fail(u"the row uses "_s + c + u", which no line above it gives a colour"_s);
                }
                rows.append(value);
            } else if (place.key.size() == 1 && place.key != u"." && rows.isEmpty()) {
                palette.insert(place.key.at(0), colourFrom(value, place));
            } else {
                place.fail(u"an image has one-character colours, then rows"_s);
            }
            continue;
        }
        if (part.isEmpty())
            place.fail(u"a value outside a section"_s);
        const Key *key = keyNamed(place.key);
        if (!key)
            place.fail(u"no key of a skin is called "_s + place.key);
        Value parsed;
        switch (key->type) {
        case Type::Colour: parsed.colour = colourFrom(value, place); break;
        case Type::Fill: parsed.fill = fillFrom(value, place); break;
        case Type::Number: parsed.numbers = {numberFrom(value, place)}; break;
        case Type::Box: {
            const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
            if (words.size() > 4 || words.size() == 3)
                place.fail(u"a box is one, two or four numbers"_s);
            for (const QString &word : words)
                parsed.numbers.append(numberFrom(word, place));
            break;
        }
        case Type::Word:
            if (key->name == u"font" && value != u"bold" && value != u"normal")
                place.fail(u"a font is bold or normal"_s);
            if (key->name == u"image")
                imageUses.append({place, value});
            parsed.word = value;
            break;
        }
        const int slot = slotOf(partNumber, state + 1, int(key - std::begin(Keys)));
        if (skin.m_values.contains(slot))
            place.fail(u"the key is given twice"_s);
        skin.m_values.insert(slot, parsed);
    }
    finishImage();
    if (!formatSeen) {
        // Where the section belongs: at the top.
        place.line = 1;
        place.key = u"[skin]"_s;
        place.fail(u"the skin does not say its format (a [skin] section with format = 1)"_s);
    }
    for (const auto &[where, name] : std::as_const(imageUses)) {
        if (!skin.m_images.contains(name))
            where.fail(u"no image is called "_s + name);
    }
    return skin;
}

const TSkinFile::Value *TSkinFile::find(QStringView part, States states, QStringView key) const
{
    const int partNumber = partIndex(part);
    const Key *known = keyNamed(key);
    if (partNumber < 0 || !known)
        return nullptr;
    const int keyNumber = int(known - std::begin(Keys));
    for (int bit = 0; bit < 7; ++bit) {
        if (states & (1u << bit)) {
            const auto found = m_values.constFind(slotOf(partNumber, bit + 1, keyNumber));
            if (found != m_values.cend())
                return &*found;
        }
    }
    const auto found = m_values.constFind(slotOf(partNumber, 0, keyNumber));
    return found == m_values.cend() ? nullptr : &*found;
}

QColor TSkinFile::Colour(QStringView part, States states, QStringView key, const QColor &fallback) const
{
    const Value *value = find(part, states, key);
    return value ? value->colour : fallback;
}

int TSkinFile::Number(QStringView part, States states, QStringView key, int fallback) const
{
    const Value *value = find(part, states, key);
    return value ? value->numbers.value(0, fallback) : fallback;
}

QMargins TSkinFile::Box(QStringView part, States states, QStringView key) const
{
    const Value *value = find(part, states, key);
    if (!value)
        return {};
    const QList<int> &n = value->numbers;
    // CSS order: top, right, bottom, left; two numbers are vertical, horizontal.
    if (n.size() == 1)
        return QMargins(n[0], n[0], n[0], n[0]);
    if (n.size() == 2)
        return QMargins(n[1], n[0], n[1], n[0]);
    return QMargins(n[3], n[0], n[1], n[2]);
}

TSkinFile::Fill TSkinFile::Background(QStringView part, States states) const
{
    const Value *value = find(part, states, u"background");
    return value ? value->fill : Fill{};
}

QString TSkinFile::Word(QStringView part, States states, QStringView key) const
{
    const Value *value = find(part, states, key);
    return value ? value->word : QString();
}

QImage TSkinFile::Image(QStringView part, States states) const
{
    const Value *value = find(part, states, u"image");
    return value ? m_images.value(value->word) : QImage();
}

bool TSkinFile::Has(QStringView part, States states, QStringView key) const
{
    return find(part, states, key) != nullptr;
}
