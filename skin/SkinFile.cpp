/*
 * Reads a skin file, a line-based text of sections, into a table of values and a set of named
 * images, and answers lookups from it. Parse walks the lines once: a [skin] header must give
 * format = 1, [part] or [part:state] sections hold key = value lines, and [image name] sections
 * give one-character colours and then rows of pixels. Each value goes into m_values under a slot
 * number made from part, state and key, and each image goes into m_images once its section ends.
 * The accessors share find, which prefers a value for one of the asked states over the part's own,
 * and otherwise return a fallback or an empty value.
 */
#include "SkinFile.h"

#include "ComponentError.h"

#include <QFile>
#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The shape of a key's value, which decides how Parse reads its text and which member of Value it
// fills.
enum class Type { Colour, Fill, Number, Box, Word };

// What kind of value each key holds.
constexpr Type typeOf(SkinKey key) noexcept
{
    switch (key) {
    case SkinKey::Text:
    case SkinKey::Border:
    case SkinKey::BorderTop:
    case SkinKey::BorderBottom:
    case SkinKey::BorderLeft:
    case SkinKey::BorderRight:
    case SkinKey::FocusFrame:
    case SkinKey::Grid:
    case SkinKey::SelectionText:
    case SkinKey::SelectionBackground:
    case SkinKey::Dot: return Type::Colour;
    case SkinKey::Background: return Type::Fill;
    case SkinKey::Padding:
    case SkinKey::Margin: return Type::Box;
    case SkinKey::BorderWidth:
    case SkinKey::BorderTopWidth:
    case SkinKey::Radius:
    case SkinKey::Width:
    case SkinKey::Height:
    case SkinKey::Spacing:
    case SkinKey::Offset: return Type::Number;
    case SkinKey::Font:
    case SkinKey::Image: return Type::Word;
    }
    // Any key not listed above is read as a word.
    return Type::Word;
}

// Where a value lives: part, state (0: the part's own, else its bit + 1), key.
constexpr int slotOf(SkinPart part, int state, SkinKey key) noexcept
{
    // Each part has eight rows of 32 keys, one row per state plus row 0 for its own values; for
    // example part 2, state 3 and key 5 give (2 * 8 + 3) * 32 + 5 = 613.
    return (int(part) * 8 + state) * 32 + int(key);
}
// These bounds keep a state's row and a key's column inside their ranges, so that different
// triples do not share a slot.
static_assert(SkinKeyNames.size() <= 32 && SkinStateNames.size() < 8);

// Where the reader is, for its messages.
struct Place
{
    QString path;
    // Counted from 1 as lines are read; blank and comment lines count too.
    int line = 0;
    // The key of the current line, or the whole header text while a section line is read.
    QString key;

    [[noreturn]] void fail(const QString &what) const
    {
        // Every parse error leaves through here as "path:line: key: message".
        throw EComponentError(u"%1:%2: %3: %4"_s.arg(path).arg(line).arg(key, what));
    }
};

QColor colourFrom(QStringView text, const Place &place)
{
    // #rrggbb, or #aarrggbb with the opacity first.
    const bool shaped = text.startsWith(u'#') && (text.size() == 7 || text.size() == 9)
                        && std::all_of(text.begin() + 1, text.end(), [](QChar c) { return isxdigit(c.unicode()); });
    // Colour names and short #rgb forms are refused here, although QColor::fromString would take
    // them.
    if (!shaped)
        place.fail(u"\""_s + text + u"\" is not a colour (#rrggbb or #aarrggbb)"_s);
    return QColor::fromString(text);
}

int numberFrom(QStringView text, const Place &place)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // Also reads the percent of a gradient stop, after its % sign is cut off.
    if (!ok || number < 0 || number > 999)
        place.fail(u"\""_s + text + u"\" is not a number of pixels"_s);
    return number;
}

TSkinFile::Fill fillFrom(QStringView text, const Place &place)
{
    TSkinFile::Fill fill;
    // "none" gives a default Fill.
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
    // When there is no space, left(-1) is the whole text, and the space < 0 test refuses it.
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
        // The first stop defaults to 0 and the last to 1; a middle stop without a place is marked
        // -1 for the loop below, and a written place overrides any of these.
        qreal position = i == 0 ? 0 : i == items.size() - 1 ? 1 : -1;
        if (words.size() == 2) {
            if (!words[1].endsWith(u'%'))
                place.fail(u"\""_s + words[1] + u"\" is not a place in percent"_s);
            position = numberFrom(words[1].chopped(1), place) / 100.0;
        }
        fill.stops.append({position, colourFrom(words[0], place)});
    }
    // Spreads each unplaced stop evenly up to the next placed one; the last stop is never -1, so
    // the search ends. Four colours with no places give 0, -1, -1, 1; i = 1 gets 0 + (1 - 0) / 3 =
    // 1/3, then i = 2 gets 1/3 + (1 - 1/3) / 2 = 2/3.
    for (qsizetype i = 1; i < fill.stops.size() - 1; ++i) {
        if (fill.stops[i].first < 0) {
            qsizetype next = i + 1;
            while (fill.stops[next].first < 0)
                ++next;
            const qreal before = fill.stops[i - 1].first;
            fill.stops[i].first = before + (fill.stops[next].first - before) / (next - i + 1);
        }
    }
    // The first stop's colour also serves as the fill's plain colour.
    fill.colour = fill.stops.constFirst().second;
    return fill;
}

} // namespace

TSkinFile TSkinFile::Read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened fails before any parsing; otherwise the whole text goes to
    // Parse at once.
    if (!file.open(QIODevice::ReadOnly))
        throw EComponentError(u"The skin "_s + path + u" cannot be read"_s);
    return Parse(path, file.readAll());
}

TSkinFile TSkinFile::Parse(const QString &path, const QByteArray &text)
{
    TSkinFile skin;
    Place place{path, 0, {}};
    // The section being read, once there is one. Not an optional kept across
    // lines: MinGW's GCC 12 at -O3 takes its value for unset where it is read.
    SkinPart part = SkinPart{};
    // part is meaningful only while this is true; a value line before any part section fails.
    bool inSection = false;
    int state = -1; // its state's bit, -1 for the part's own values
    // Non-empty while inside an [image name] section; palette and rows below gather its pixels
    // until finishImage.
    QString image; // the image section being read
    QHash<QChar, QColor> palette;
    QList<QString> rows;
    bool inHeader = false;
    bool formatSeen = false;
    // Image names used by parts, checked once every image is read.
    QList<std::pair<Place, QString>> imageUses;

    // Builds the pending image from the first row's width and the row count; '.' is transparent
    // and any other character takes its palette colour. Row reading already checked that widths
    // match and characters have colours. Clearing the state lets the next image start fresh.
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
            // An image left without rows fails here, reported at the header that ends it.
            finishImage();
            place.line = imageLine;
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            // The header may hold only name and format; values in it never reach m_values.
            inHeader = name == u"skin";
            inSection = false;
            state = -1;
            if (inHeader)
                continue;
            if (name.startsWith(u"image ")) {
                image = name.mid(6).trimmed();
                // Only finished images are in m_images; finishImage has just stored the previous
                // one, so a repeated name is caught.
                if (image.isEmpty() || skin.m_images.contains(image))
                    place.fail(image.isEmpty() ? u"an image needs a name"_s : u"the image is named twice"_s);
                continue;
            }
            // Without a colon, left(-1) keeps the whole name and state stays -1, meaning the
            // part's own values.
            const qsizetype colon = name.indexOf(u':');
            const QStringView partName = QStringView(name).left(colon);
            const std::optional<SkinPart> named = SkinNamed<SkinPart>(SkinPartNames, partName);
            if (!named)
                place.fail(u"no part of a skin is called "_s + partName);
            part = *named;
            inSection = true;
            if (colon >= 0) {
                const QStringView stateName = QStringView(name).mid(colon + 1);
                const auto found = std::find(SkinStateNames.begin(), SkinStateNames.end(), stateName);
                if (found == SkinStateNames.end())
                    place.fail(u"no state is called "_s + stateName);
                // The state's index in SkinStateNames is its bit.
                state = int(found - SkinStateNames.begin());
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // With no '=', left(-1) gives the whole line, so the message shows it; equals == 0 means
        // an empty key.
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
            // The name line is skipped without any check.
            if (value != u"1")
                place.fail(u"this program reads skins of format 1"_s);
            formatSeen = true;
            continue;
        }
        if (!image.isEmpty()) {
            if (place.key == u"row") {
                // For example, after "r = #ff0000", "row = .rr." adds four pixels, transparent at
                // both ends, and every later row must also be four wide.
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
        if (!inSection)
            place.fail(u"a value outside a section"_s);
        const std::optional<SkinKey> key = SkinNamed<SkinKey>(SkinKeyNames, place.key);
        if (!key)
            place.fail(u"no key of a skin is called "_s + place.key);
        Value parsed;
        switch (typeOf(*key)) {
        case Type::Colour: parsed.colour = colourFrom(value, place); break;
        case Type::Fill: parsed.fill = fillFrom(value, place); break;
        case Type::Number: parsed.numbers = {numberFrom(value, place)}; break;
        case Type::Box: {
            const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
            // value is trimmed and non-empty, so at least one word is always present.
            if (words.size() > 4 || words.size() == 3)
                place.fail(u"a box is one, two or four numbers"_s);
            for (const QString &word : words)
                parsed.numbers.append(numberFrom(word, place));
            break;
        }
        case Type::Word:
            if (*key == SkinKey::Font && value != u"bold" && value != u"normal")
                place.fail(u"a font is bold or normal"_s);
            if (*key == SkinKey::Image)
                imageUses.append({place, value});
            parsed.word = value;
            break;
        }
        // Adding 1 maps state -1 to row 0. A second value for the same part, state and key fails,
        // even if it comes from a repeated section.
        const int slot = slotOf(part, state + 1, *key);
        if (skin.m_values.contains(slot))
            place.fail(u"the key is given twice"_s);
        skin.m_values.insert(slot, parsed);
    }
    // The file's last image has no next section to end it.
    finishImage();
    if (!formatSeen) {
        // Where the section belongs: at the top.
        place.line = 1;
        place.key = u"[skin]"_s;
        place.fail(u"the skin does not say its format (a [skin] section with format = 1)"_s);
    }
    // Each failure points at the line that used the name.
    for (const auto &[where, name] : std::as_const(imageUses)) {
        if (!skin.m_images.contains(name))
            where.fail(u"no image is called "_s + name);
    }
    return skin;
}

const TSkinFile::Value *TSkinFile::find(SkinPart part, SkinStates states, SkinKey key) const
{
    // States are tried from the lowest bit up, so when several asked states have a value, the
    // lowest bit wins. No other part is ever consulted.
    for (int bit = 0; bit < int(SkinStateNames.size()); ++bit) {
        if (states.testFlag(SkinState(1u << bit))) {
            const auto found = m_values.constFind(slotOf(part, bit + 1, key));
            if (found != m_values.cend())
                return &*found;
        }
    }
    const auto found = m_values.constFind(slotOf(part, 0, key));
    return found == m_values.cend() ? nullptr : &*found;
}

QColor TSkinFile::Colour(SkinPart part, SkinStates states, SkinKey key, const QColor &fallback) const
{
    const Value *value = find(part, states, key);
    return value ? value->colour : fallback;
}

int TSkinFile::Number(SkinPart part, SkinStates states, SkinKey key, int fallback) const
{
    const Value *value = find(part, states, key);
    // Takes the first number, so a box key answers with its top value.
    return value ? value->numbers.value(0, fallback) : fallback;
}

QMargins TSkinFile::Box(SkinPart part, SkinStates states, SkinKey key) const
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
    // Four numbers "1 2 3 4" give top 1, right 2, bottom 3, left 4, which is QMargins(4, 1, 2, 3);
    // two numbers "4 8" give QMargins(8, 4, 8, 4).
    return QMargins(n[3], n[0], n[1], n[2]);
}

TSkinFile::Fill TSkinFile::Background(SkinPart part, SkinStates states) const
{
    const Value *value = find(part, states, SkinKey::Background);
    return value ? value->fill : Fill{};
}

QString TSkinFile::Word(SkinPart part, SkinStates states, SkinKey key) const
{
    const Value *value = find(part, states, key);
    return value ? value->word : QString();
}

QImage TSkinFile::Image(SkinPart part, SkinStates states) const
{
    const Value *value = find(part, states, SkinKey::Image);
    // Parse has checked that every image a part names exists, so an empty image means the part has
    // no image key.
    return value ? m_images.value(value->word) : QImage();
}

bool TSkinFile::Has(SkinPart part, SkinStates states, SkinKey key) const
{
    return find(part, states, key) != nullptr;
}
