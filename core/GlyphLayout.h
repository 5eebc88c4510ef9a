#pragma once

// How a dot-matrix glyph's pixels lie in its bytes: the one description that
// zonecode's reader of fonts (--font) and its writer (--make-font) share, so
// that a file made in a layout reads back in it. Four scans, as display
// controllers and the 取模 tools know them, for a glyph of width W and
// height H (an 8 x 8 corner of each is pictured in zonecode(1)):
//   Rows        逐行式: a byte is 8 pixels side by side; row by row, each row
//               ceil(W / 8) bytes, left to right (HZK, ASC16).
//   Columns     逐列式: a byte is 8 pixels one above the other; column by
//               column, each column ceil(H / 8) bytes, top to bottom.
//   RowColumns  行列式: bytes as in Rows, taken down the glyph: the H bytes of
//               its left 8 pixels, then those of the next 8.
//   ColumnRows  列行式: bytes as in Columns, taken across the glyph: the W
//               bytes of its top 8 rows, then those of the next 8 (the pages
//               of an SSD1306).
// A square glyph takes as many bytes in every scan; the bits a byte has
// beyond the glyph's edge are padding, never ink.

#include <cstddef>
#include <string>
#include <string_view>

enum class GlyphScan : unsigned char { Rows, Columns, RowColumns, ColumnRows };

struct GlyphLayout
{
    GlyphScan scan = GlyphScan::Rows;
    bool lsbFirst = false; // the first pixel of a byte in its lowest bit, not its highest
    bool inverted = false; // ink as 0 bits, paper (and padding) as 1
};

// Whether the scan's bytes are pixels side by side (Rows, RowColumns), not
// one above the other.
constexpr bool BytesAreHorizontal(GlyphScan scan) noexcept
{
    return scan == GlyphScan::Rows || scan == GlyphScan::RowColumns;
}

// The bytes of a glyph of width x height pixels.
constexpr int GlyphByteCount(const GlyphLayout &layout, int width, int height) noexcept
{
    return BytesAreHorizontal(layout.scan) ? (width + 7) / 8 * height : (height + 7) / 8 * width;
}

// Where the pixel at column x, row y of a width x height glyph lies.
struct PixelPlace
{
    int byte;
    unsigned char mask;
};

constexpr PixelPlace PlaceOfPixel(const GlyphLayout &layout, int width, int height, int x, int y) noexcept
{
    int byte = 0;
    int bit = 0; // 0: the byte's first pixel
    switch (layout.scan) {
    case GlyphScan::Rows:
        byte = y * ((width + 7) / 8) + x / 8;
        bit = x % 8;
        break;
    case GlyphScan::Columns:
        byte = x * ((height + 7) / 8) + y / 8;
        bit = y % 8;
        break;
    case GlyphScan::RowColumns:
        byte = x / 8 * height + y;
        bit = x % 8;
        break;
    case GlyphScan::ColumnRows:
        byte = y / 8 * width + x;
        bit = y % 8;
        break;
    }
    return {byte, static_cast<unsigned char>(layout.lsbFirst ? 1U << bit : 0x80U >> bit)};
}

// Whether the pixel at (x, y) of a glyph's bytes is ink.
constexpr bool PixelIsInk(std::string_view bytes, const GlyphLayout &layout, int width, int height, int x,
                          int y) noexcept
{
    const PixelPlace place = PlaceOfPixel(layout, width, height, x, y);
    const bool set = (static_cast<unsigned char>(bytes[static_cast<std::size_t>(place.byte)]) & place.mask) != 0;
    return set != layout.inverted;
}

// A glyph without ink, in the layout: all 0 bytes, or all 0xFF inverted.
inline std::string BlankGlyph(const GlyphLayout &layout, int width, int height)
{
    return std::string(static_cast<std::size_t>(GlyphByteCount(layout, width, height)),
                       layout.inverted ? '\xFF' : '\0');
}

// Inks the pixel at (x, y) of bytes that began as BlankGlyph.
constexpr void InkPixel(std::string &bytes, const GlyphLayout &layout, int width, int height, int x, int y) noexcept
{
    const PixelPlace place = PlaceOfPixel(layout, width, height, x, y);
    auto &byte = bytes[static_cast<std::size_t>(place.byte)];
    byte = static_cast<char>(layout.inverted ? static_cast<unsigned char>(byte) & ~place.mask
                                             : static_cast<unsigned char>(byte) | place.mask);
}

// The names of the scans as options write them: "rows", "columns",
// "row-columns", "column-rows".
constexpr std::string_view GlyphScanName(GlyphScan scan) noexcept
{
    switch (scan) {
    case GlyphScan::Rows: return "rows";
    case GlyphScan::Columns: return "columns";
    case GlyphScan::RowColumns: return "row-columns";
    case GlyphScan::ColumnRows: return "column-rows";
    }
    return {};
}
