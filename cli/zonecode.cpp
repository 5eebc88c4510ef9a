// zonecode: the window's conversion on the command line, for whole files and
// scripts. Lists characters with their GB 2312 zone-position codes, as a
// listing or a table (ListingMode.h), or turns codes back into characters
// (ReverseMode.h); and the modes built on the same table: the grid of zones
// (GridMode.h), the exam's explanation of a code (ExplainMode.h), the audit
// of files for GB 2312 (CheckMode.h), the glyphs of HZK fonts (FontMode.h)
// and the making of them (FontMaker.h). Each mode owns its words; this file
// holds the options, the help and the dispatch, and ends every run by
// checking standard output once. Standard C++ and the system's streams only
// (StandardStreams.h): no Qt, nothing that opens a descriptor of its own or
// reads the arguments before this file does.
//
// Exit status: 0 when everything converted, 1 when a code was refused, input
// held a sequence that is no character, --check found something, a glyph or a
// GBK character could not be written, a font lacked a character, or reading
// or writing failed; 2 for a usage error.

#include "CheckMode.h"
#include "CodeTable.h"
#include "EscapedText.h"
#include "ExplainMode.h"
#include "FontMaker.h"
#include "FontMode.h"
#include "GridMode.h"
#include "InputText.h"
#include "ListingMode.h"
#include "ListingRows.h"
#include "Messages.h"
#include "ModeStreams.h"
#include "OutputEncoding.h"
#include "ReverseMode.h"
#include "StandardStreams.h"
#include "Utf8.h"

#include <getopt.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Program = "zonecode";

// The help, a paragraph a message, so that a translation goes paragraph by
// paragraph; a blank line between them. Each line is shorter than 80 columns,
// in every language (tst_zonecode_cli holds them to it): Windows' console
// wraps a line that fills its 80 columns before the line end comes.
constexpr const char *HelpParagraphs[] = {
    N_("Usage: zonecode [-t4] [--none=TEXT] [text...]   list characters with codes\n"
       "       zonecode -r [-t] [code...]              turn codes into characters\n"
       "       zonecode -g [-t] [zone...]              the code table, zone by zone\n"
       "       zonecode -e [character-or-code...]      a code's forms, step by step\n"
       "       zonecode -c [-t] [file...]              find what GB 2312 lacks\n"
       "       zonecode --font FILE [text...]          glyphs of an HZK dot-matrix font\n"
       "       zonecode --make-font FONT -o FILE       an HZK font drawn from FONT\n"
       "Lists characters with their GB 2312 zone-position codes (区位码), turns codes\n"
       "back into characters, and explains, audits and looks up what the codes are.\n"
       "Texts and codes come from the arguments, or, without any, from standard\n"
       "input, line for line. Arguments are read as UTF-8 whatever the locale.\n"),
    N_("Listing: each character followed by its code, one line per argument:\n"
       "  zonecode 中国              中(5448)国(2590)\n"
       "A code is given only for the 7,445 characters of GB 2312; any other\n"
       "character (ASCII, GBK-only characters such as 镕 or ɑ, characters outside\n"
       "the BMP) gets 无 (\"none\"), or the text of --none. The codes of zones 1 to 9\n"
       "have three digits, as the window writes them (、(102)); -4 writes four, as\n"
       "exam forms and scripts want them:\n"
       "  zonecode -4 --none=0000 、镕中    、(0102)镕(0000)中(5448)\n"
       "A line end inside an argument, and on standard input one that is not LF or\n"
       "CR LF (a lone CR, VT, FF, U+0085, U+2028, U+2029), is listed escaped, \\r(无),\n"
       "so that one line in is always one line out.\n"),
    N_("Table (-t, --table): a header line, then one tab-separated row per character:\n"
       "  字符    the character, or empty where it would break a reader of the\n"
       "          table: a control character (tab, CR, U+0085 among them), the\n"
       "          double quote \", U+2028 and U+2029\n"
       "  码位    its Unicode code point, U+4E2D\n"
       "  区位码  the zone-position code as four digits, 5448, or 无\n"
       "  国标码  the GB 2312 code: zone and position + 0x20, in hexadecimal, 5650\n"
       "  机内码  the EUC-CN bytes: zone and position + 0xA0, in hexadecimal, D6D0\n"
       "The last two are empty for a character without a code.\n"),
    N_("Reverse (-r, --reverse): one output line per code, its character, or an\n"
       "empty line for a refused code (with -t a row with the code as typed):\n"
       "  zonecode -r 5448 0102      中 and 、, one a line\n"
       "Codes are read as the window reads them (leading spaces, a sign, $641 or\n"
       "0x641 for hexadecimal); a code that is empty, not a number or no GB 2312\n"
       "character's is refused on standard error. Negative codes go after --. A\n"
       "line of standard input is refused as soon as it passes 1 MiB.\n"),
    N_("Grid (-g, --grid): the zones named (1 to 94, or a range such as 16-55; all\n"
       "without a name) as printed tables show them, ten rows of ten cells:\n"
       "  zonecode -g 16             16 区 一级汉字 啊–剥, then 啊 at row 0, column 1\n"
       "With -t, a row per cell: 区位码, 区, 位, 字符, 码位, 国标码, 机内码, 状态\n"
       "(GB 2312, GBK only, empty, user-defined, two forms) and 另一形式 (the other\n"
       "form).\n"),
    N_("Explain (-e, --explain): for each character or code (without any, each line\n"
       "of standard input), its code point, 区位码, 国标码 and 机内码 with each step\n"
       "of the exam's arithmetic, its readings and its HZK16 offset. A code is a\n"
       "区位码 (5448, as the window reads it), a 国标码 (5650H, 0x5650) or a 机内码\n"
       "(D6D0H, B3A3); a pinyin syllable gives every hanzi with that reading:\n"
       "  zonecode -e 4036H          4036H: 国标码, then 蓝 U+84DD, 区位码 3222, ...\n"),
    N_("Check (-c, --check): every character of the files (- or none: standard\n"
       "input) that EUC-CN (GB 2312 and ASCII) cannot store, one line each, and a\n"
       "summary on standard error; status 0 only when everything fits:\n"
       "  zonecode -c names.txt   names.txt:3:2: 镕 U+9555 is not in GB 2312 (GBK E946)\n"
       "Lines count from 1, columns from 1 in code points. With -t, the findings\n"
       "are a table: 文件, 行, 列, 字符, 码位, GBK, 说明.\n"),
    N_("Font (--font FILE): where each character's glyph lies in an HZK-style font\n"
       "file (N rows of ceil(N / 8) bytes, leftmost pixel in the highest bit, the\n"
       "glyphs in code order from the first zone), and the glyph drawn:\n"
       "  zonecode --font HZK16 中    中 5448: offset 160928 (0x274A0), then 16 rows\n"
       "--glyph-size gives N (16), --first-zone the zone of the file's first glyph\n"
       "(1; 16 for fonts of hanzi only), --c-array the glyph as a C initialiser.\n"),
    N_("Make a font (--make-font FONT -o FILE): an HZK file of every GB 2312 cell\n"
       "drawn from FONT, any font FreeType reads (TrueType, OpenType, the --face N\n"
       "of a collection, BDF, PCF), laid out as --font reads it. A bitmap strike of\n"
       "N pixels is used as it is; outlines are drawn in monochrome, centred, on\n"
       "one baseline. A character the font lacks stays blank and is counted, the\n"
       "first five named. With --ascii, 256 glyphs of N/2 x N indexed by the byte\n"
       "(ASC16); with --c-array, the glyphs of the texts' characters as C arrays\n"
       "with a table of their codes in ascending order:\n"
       "  zonecode --make-font wenquanyi_12pt.pcf -o HZK16\n"
       "--scan (rows, columns, row-columns, column-rows), --bit-order (msb, lsb)\n"
       "and --invert lay the bytes out for a display controller, in both modes.\n"),
    N_("Encodings: a byte-order mark (EF BB BF, FF FE, FE FF) at the start of\n"
       "standard input or a file says it is UTF-8 or UTF-16. Without one, its first\n"
       "4096 bytes (on a terminal or with --line-buffered its first line) decide:\n"
       "UTF-8 if they are UTF-8, else code page 936 (GBK, the \"ANSI\" of Chinese\n"
       "Windows) if they read as GBK, else UTF-16 if their NULs say so, else UTF-8;\n"
       "a reading other than UTF-8 is said once. --input-encoding=utf-8 or gbk\n"
       "reads that whatever the start shows; UTF-8 that is not but reads as GBK\n"
       "gets a hint. Code page 936 is read as Windows reads it, where iconv refuses\n"
       "some bytes: the user-defined areas, the unassigned pairs and the byte FF\n"
       "are private-use characters (FF is U+F8F5).\n"
       "Output is UTF-8, unless --output-encoding=gbk asks for code page 936; what\n"
       "GBK cannot write is written as ? and counted at the end. On Windows a\n"
       "console shows Unicode, and a pipe or a file gets the console's code page:\n"
       "GBK where it is 936, unless --output-encoding=utf-8; every line ends with\n"
       "CR LF there.\n"),
    N_("On a terminal, each line is answered as soon as it is typed; end the input\n"
       "with Ctrl+D (on Windows Ctrl+Z then Enter, the Ctrl+Z anywhere in the line).\n"
       "Elsewhere the output is written in blocks; --line-buffered writes each line\n"
       "at once, for a program that waits for each answer.\n"),
    N_("Messages go to standard error as \"zonecode: <where>: <what>\", where naming\n"
       "the argument, the file or the line (and byte) of standard input. The first\n"
       "five invalid sequences of an input, or the first five refused codes or\n"
       "queries, are named; then one line gives how many there were in all. Text\n"
       "they echo is escaped and cut after 40 characters.\n"),
    N_("Options:\n"
       "  -t, --table                write a table instead of a listing\n"
       "  -r, --reverse              turn codes into characters\n"
       "  -g, --grid                 show the code table, zone by zone\n"
       "  -e, --explain              explain characters and codes\n"
       "  -c, --check                check files for characters GB 2312 lacks\n"
       "      --font=FILE            look glyphs up in an HZK font\n"
       "      --glyph-size=N         the font's glyphs are N x N pixels (16)\n"
       "      --first-zone=Z         the font's first glyph is zone Z's first (1)\n"
       "      --c-array              write glyphs as C initialisers\n"
       "      --make-font=FONT       make an HZK font from FONT\n"
       "  -o, --output=FILE          the file --make-font writes (-: standard output)\n"
       "      --face=N               the face of a font collection to draw from (0)\n"
       "      --ascii                make an ASCII font of N/2 x N glyphs (ASC16)\n"
       "      --scan=SCAN            the glyph's bytes: rows, columns, row-columns or\n"
       "                             column-rows (rows)\n"
       "      --bit-order=ORDER      the first pixel in a byte's msb or lsb (msb)\n"
       "      --invert               ink as 0 bits\n"
       "  -4, --four-digits          write every code as four digits, 0102 (not 102)\n"
       "      --none=TEXT            write TEXT in place of 无 (forms: -4 --none=0000)\n"
       "      --input-encoding=ENC   read input as auto (the default), utf-8 or gbk\n"
       "      --output-encoding=ENC  write output as utf-8 or gbk\n"
       "      --encoding=ENC         both\n"
       "      --line-buffered        write each line at once\n"
       "  -h, --help                 show this help and exit (also /? on Windows)\n"
       "  -V, --version              show the version and exit\n"),
    N_("Exit status: 0 when everything converted (无 is an answer), 1 when a code\n"
       "was refused, an input held a sequence that is no character, --check found\n"
       "something, a glyph was refused or not in the font, a character could not\n"
       "be written in GBK, or reading or writing failed, 2 for a usage error.\n"),
};

// Where standard output and standard error go: as they are, or through code
// page 936 (--output-encoding=gbk) where the stream is no Windows console.
std::optional<Cp936Writer> gbkOutput;
std::optional<Cp936Writer> gbkError;

int writeOutput(std::string_view bytes)
{
    return gbkOutput ? gbkOutput->write(bytes) : WriteStandardOutput(bytes);
}

void report(std::string_view where, std::string_view what)
{
    std::string message;
    message.append(Program).append(": ");
    if (!where.empty())
        message.append(where).append(": ");
    message.append(what).append("\n");
    // Nothing better to do when standard error itself fails.
    static_cast<void>(gbkError ? gbkError->write(message) : WriteStandardError(message));
}

// Writes standard output and standard error in encoding from now on; the
// console itself takes Unicode whatever it is.
void writeIn(InputEncoding encoding)
{
    gbkOutput.reset();
    gbkError.reset();
    if (encoding == InputEncoding::Gbk) {
        if (!StandardOutputIsUnicodeConsole())
            gbkOutput.emplace(WriteStandardOutput);
        if (!StandardErrorIsUnicodeConsole())
            gbkError.emplace(WriteStandardError);
    }
}

// What pipes and files take unless --output-encoding says otherwise.
InputEncoding systemOutputEncoding()
{
    return PipesTakeCodePage936() ? InputEncoding::Gbk : InputEncoding::Utf8;
}

// Standard output; the first write that fails ends the program.
Output out(writeOutput);

// Says why a write to standard output failed and ends the program.
[[noreturn]] void writeFailed(const Output &failed = out)
{
    report({}, Format(_("cannot write the output: %s"), {ErrorText(failed.error())}));
    std::exit(EXIT_FAILURE);
}

void checkOutput()
{
    if (out.failed())
        writeFailed();
}

// The status of a usage error.
constexpr int UsageStatus = 2;

int usageError(std::string_view what)
{
    report({}, what);
    report({}, _("try 'zonecode --help'"));
    return UsageStatus;
}

// What the modes reach the streams through.
ModeStreams streams{out, report, checkOutput, usageError};

// What the program was asked to do.
enum class Mode : unsigned char { Listing, Reverse, Grid, Explain, Check, Font, MakeFont };

struct Settings
{
    Mode mode = Mode::Listing;
    bool table = false;
    InputEncoding inputEncoding = InputEncoding::Auto;
    std::optional<std::string> none;
    bool fourDigits = false;
    FontSettings font; // --font's, its input encoding aside; --make-font's file
    int face = 0;
    bool ascii = false;
    std::optional<std::string> output;
};

// An encoding named in an option: utf-8 or gbk (cp936), in any case; for
// the input also auto.
std::optional<InputEncoding> encodingNamed(std::string_view name, bool input)
{
    std::string lower;
    for (const char c : name)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "utf-8" || lower == "utf8")
        return InputEncoding::Utf8;
    if (lower == "gbk" || lower == "cp936")
        return InputEncoding::Gbk;
    if (lower == "auto" && input)
        return InputEncoding::Auto;
    return std::nullopt;
}

// A number of an option, in decimal digits, first..last.
std::optional<int> numberIn(std::string_view text, int first, int last)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int number = std::stoi(std::string(text));
    if (number < first || number > last)
        return std::nullopt;
    return number;
}

// Whether the text of --none can stand in a listing line and a table column.
bool fitsInARow(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        if (sequence.kind != Utf8Sequence::Character || BreaksTextRow(sequence.character)
            || BreaksLine(sequence.character))
            return false;
        p += sequence.length;
    }
    return true;
}

// The option getopt_long stopped at, as it was typed: a long one whole, a
// short one as the character it is (getopt_long gives only its first byte).
std::string badOption(char **args, int count, int optionByte, const char *shortOptions)
{
    // An unknown long option (0), or a known one given a value it does not
    // take, which getopt_long has stepped past.
    if (optionByte == 0 || optionByte > 0xFF || std::strchr(shortOptions + 1, optionByte))
        return args[optind - 1];
    const auto byte = static_cast<char>(optionByte);
    // The argument getopt_long was in: it steps past an argument whose last
    // letter it has read.
    const auto holds = [&](int index) {
        return index >= 1 && index < count && args[index][0] == '-' && std::strchr(args[index] + 1, byte);
    };
    const int index = holds(optind) && !(holds(optind - 1) && std::string_view(args[optind - 1]).ends_with(byte))
                          ? optind
                          : optind - 1;
    if (!holds(index))
        return {'-', byte};
    const std::string_view argument(args[index]);
    const std::size_t at = argument.find(byte, 1);
    const auto *begin = reinterpret_cast<const unsigned char *>(argument.data()) + at;
    const Utf8Sequence sequence = ReadUtf8(begin, begin + (argument.size() - at));
    return '-' + std::string(argument.substr(at, sequence.kind == Utf8Sequence::Character ? sequence.length : 1));
}

// The long name of a mode's option, for messages.
std::string_view modeOption(Mode mode)
{
    switch (mode) {
    case Mode::Listing: return {};
    case Mode::Reverse: return "--reverse";
    case Mode::Grid: return "--grid";
    case Mode::Explain: return "--explain";
    case Mode::Check: return "--check";
    case Mode::Font: return "--font";
    case Mode::MakeFont: return "--make-font";
    }
    return {};
}

// The options, then the mode asked for; returns the exit status.
int run(int argc, char *argv[])
{
    std::vector<std::string> arguments = PrepareStandardStreams(argc, argv);
    SetUpMessages();
    // A usage error comes before --output-encoding is known.
    writeIn(systemOutputEncoding());
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int count = static_cast<int>(arguments.size());
    char **const args = pointers.data();

    enum LongOnly {
        LineBuffered = 0x100,
        InputEncodingOption,
        OutputEncodingOption,
        EncodingOption,
        NoneOption,
        FontOption,
        GlyphSizeOption,
        FirstZoneOption,
        CArrayOption,
        MakeFontOption,
        FaceOption,
        AsciiOption,
        ScanOption,
        BitOrderOption,
        InvertOption,
    };
    static const option Options[] = {
        {"table", no_argument, nullptr, 't'},
        {"reverse", no_argument, nullptr, 'r'},
        {"grid", no_argument, nullptr, 'g'},
        {"explain", no_argument, nullptr, 'e'},
        {"check", no_argument, nullptr, 'c'},
        {"font", required_argument, nullptr, FontOption},
        {"glyph-size", required_argument, nullptr, GlyphSizeOption},
        {"first-zone", required_argument, nullptr, FirstZoneOption},
        {"c-array", no_argument, nullptr, CArrayOption},
        {"make-font", required_argument, nullptr, MakeFontOption},
        {"output", required_argument, nullptr, 'o'},
        {"face", required_argument, nullptr, FaceOption},
        {"ascii", no_argument, nullptr, AsciiOption},
        {"scan", required_argument, nullptr, ScanOption},
        {"bit-order", required_argument, nullptr, BitOrderOption},
        {"invert", no_argument, nullptr, InvertOption},
        {"none", required_argument, nullptr, NoneOption},
        {"four-digits", no_argument, nullptr, '4'},
        {"input-encoding", required_argument, nullptr, InputEncodingOption},
        {"output-encoding", required_argument, nullptr, OutputEncodingOption},
        {"encoding", required_argument, nullptr, EncodingOption},
        {"line-buffered", no_argument, nullptr, LineBuffered},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    // The leading ':' makes a missing value ':' rather than '?'.
    constexpr const char *ShortOptions = ":trgech4Vo:";
    Settings settings;
    bool help = false;
    bool lineBuffered = StandardOutputIsTerminal();
    std::optional<InputEncoding> outputEncoding; // as the system has it, unless asked
    std::vector<int> fontOptions; // given without --font or --make-font
    std::vector<int> makerOptions; // given without --make-font
    // A mode's option after another's is a usage error.
    std::optional<Mode> clash;
    const auto setMode = [&](Mode mode) {
        if (settings.mode != Mode::Listing && settings.mode != mode && !clash)
            clash = mode;
        settings.mode = clash ? settings.mode : mode;
    };
    // The messages below, in the program's form: getopt's own word each C
    // library its own way and name '-中' by its first byte, raw.
    opterr = 0;
    for (;;) {
        // Windows' own way of asking for help, where the next option stands;
        // the options around it count all the same (/? --output-encoding=gbk).
        if (optind < count && IsSystemHelpSwitch(args[optind])) {
            help = true;
            ++optind;
            continue;
        }
        const int option = getopt_long(count, args, ShortOptions, Options, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 't': settings.table = true; break;
        case 'r': setMode(Mode::Reverse); break;
        case 'g': setMode(Mode::Grid); break;
        case 'e': setMode(Mode::Explain); break;
        case 'c': setMode(Mode::Check); break;
        case FontOption:
        case MakeFontOption:
            setMode(option == FontOption ? Mode::Font : Mode::MakeFont);
            if (*optarg == '\0')
                return usageError(Format(_("%s: the name of the font file is empty"),
                                         {option == FontOption ? "--font" : "--make-font"}));
            settings.font.font = optarg;
            break;
        case 'o':
            if (*optarg == '\0')
                return usageError(_("--output: the name of the file is empty"));
            settings.output = optarg;
            makerOptions.push_back(option);
            break;
        case FaceOption: {
            const std::optional<int> number = numberIn(optarg, 0, 9999);
            if (!number)
                return usageError(Format(_("--face: '%s' is not a number from 0 to 9999"), {EscapedText(optarg)}));
            settings.face = *number;
            makerOptions.push_back(option);
            break;
        }
        case AsciiOption:
            settings.ascii = true;
            makerOptions.push_back(option);
            break;
        case ScanOption: {
            const std::string_view name = optarg;
            std::optional<GlyphScan> scan;
            for (const GlyphScan each :
                 {GlyphScan::Rows, GlyphScan::Columns, GlyphScan::RowColumns, GlyphScan::ColumnRows})
                if (name == GlyphScanName(each))
                    scan = each;
            if (!scan)
                return usageError(Format(_("--scan: '%s' is not a scan (rows, columns, row-columns or column-rows)"),
                                         {EscapedText(optarg)}));
            settings.font.layout.scan = *scan;
            fontOptions.push_back(option);
            break;
        }
        case BitOrderOption:
            if (std::string_view(optarg) != "msb" && std::string_view(optarg) != "lsb")
                return usageError(
                    Format(_("--bit-order: '%s' is not a bit order (msb or lsb)"), {EscapedText(optarg)}));
            settings.font.layout.lsbFirst = std::string_view(optarg) == "lsb";
            fontOptions.push_back(option);
            break;
        case InvertOption:
            settings.font.layout.inverted = true;
            fontOptions.push_back(option);
            break;
        case GlyphSizeOption:
        case FirstZoneOption: {
            const bool size = option == GlyphSizeOption;
            const std::optional<int> number = numberIn(optarg, 1, size ? 256 : ZoneCount);
            if (!number)
                return usageError(
                    Format(_("%s: '%s' is not a number from 1 to %s"),
                           {size ? "--glyph-size" : "--first-zone", EscapedText(optarg), size ? "256" : "94"}));
            (size ? settings.font.glyphSize : settings.font.firstZone) = *number;
            fontOptions.push_back(option);
            break;
        }
        case CArrayOption:
            settings.font.cArray = true;
            fontOptions.push_back(option);
            break;
        case NoneOption:
            if (!fitsInARow(optarg))
                return usageError(_("--none: the text may hold no control character, line end or invalid UTF-8"));
            settings.none = optarg;
            break;
        case '4': settings.fourDigits = true; break;
        case LineBuffered: lineBuffered = true; break;
        case InputEncodingOption:
        case OutputEncodingOption:
        case EncodingOption: {
            const bool input = option == InputEncodingOption;
            const std::optional<InputEncoding> encoding = encodingNamed(optarg, input);
            if (!encoding)
                return usageError(Format(_("%s: unknown encoding '%s' (%s)"),
                                         {option == InputEncodingOption    ? "--input-encoding"
                                          : option == OutputEncodingOption ? "--output-encoding"
                                                                           : "--encoding",
                                          EscapedText(optarg), input ? _("auto, utf-8 or gbk") : _("utf-8 or gbk")}));
            if (option != OutputEncodingOption)
                settings.inputEncoding = *encoding;
            if (option != InputEncodingOption)
                outputEncoding = *encoding;
            break;
        }
        case 'h': help = true; break;
        case 'V': out.write(std::string("zonecode ") + TORVELUND_VERSION_TEXT + '\n'); return EXIT_SUCCESS;
        case ':':
            // MinGW's getopt_long says so also for a value given to an
            // option that takes none (--table=1).
            if (std::strchr(args[optind - 1], '='))
                return usageError(Format(_("invalid option '%s'"), {EscapedText(args[optind - 1])}));
            return usageError(Format(_("option '%s' needs a value"), {EscapedText(args[optind - 1])}));
        default:
            return usageError(
                Format(_("invalid option '%s'"), {EscapedText(badOption(args, count, optopt, ShortOptions))}));
        }
    }
    const bool outputEncodingAsked = outputEncoding.has_value();
    if (outputEncodingAsked)
        writeIn(*outputEncoding);
    if (help) {
        for (const char *paragraph : HelpParagraphs) {
            if (paragraph != HelpParagraphs[0])
                out.endLine();
            out.write(_(paragraph));
        }
        return EXIT_SUCCESS;
    }
    const Mode mode = settings.mode;
    if (clash)
        return usageError(Format(_("%s and %s do not go together"), {modeOption(mode), modeOption(*clash)}));
    if (settings.table && (mode == Mode::Explain || mode == Mode::Font || mode == Mode::MakeFont))
        return usageError(Format(_("--table does not go with %s"), {modeOption(mode)}));
    if (settings.none && mode != Mode::Listing)
        return usageError(_("--none goes with the listing and its table only"));
    const auto optionName = [&](int option) {
        for (const struct option &each : Options)
            if (each.val == option)
                return "--" + std::string(each.name);
        return std::string();
    };
    if (settings.fourDigits && mode != Mode::Listing)
        return usageError(_("--four-digits goes with the listing and its table only"));
    if (!fontOptions.empty() && mode != Mode::Font && mode != Mode::MakeFont)
        return usageError(Format(_("%s goes with --font or --make-font"), {optionName(fontOptions.front())}));
    if (!makerOptions.empty() && mode != Mode::MakeFont)
        return usageError(Format(_("%s goes with --make-font only"), {optionName(makerOptions.front())}));
    const std::vector<std::string_view> texts(args + optind, args + count);
    if (mode == Mode::MakeFont) {
        if (settings.ascii && settings.font.cArray)
            return usageError(_("--ascii does not go with --c-array"));
        if (settings.font.cArray && texts.empty())
            return usageError(_("--make-font --c-array: no text to draw"));
        if (!settings.font.cArray && !texts.empty())
            return usageError(_("--make-font: a text goes with --c-array; the font file holds every cell"));
        if (!settings.font.cArray && !settings.output)
            return usageError(_("--make-font: the font is binary: name the file to write with -o FILE"));
        if (!settings.font.cArray && settings.output == "-" && outputEncodingAsked
            && *outputEncoding == InputEncoding::Gbk)
            return usageError(_("--make-font: the font is binary: no output encoding goes with it"));
    }
    out.setLineByLine(lineBuffered);
    streams.decideOnFirstLine = lineBuffered || StandardInputIsTerminal();

    const bool readsInput = texts.empty() && mode != Mode::Grid && mode != Mode::Check && mode != Mode::MakeFont;
    if (readsInput && !Readable(StandardInput, streams))
        return EXIT_FAILURE;
    bool ok = true;
    switch (mode) {
    case Mode::Listing:
        ok = ListTexts({settings.table, settings.inputEncoding, settings.none, settings.fourDigits}, texts, streams);
        break;
    case Mode::Reverse: ok = ReverseCodes(settings.table, settings.inputEncoding, texts, streams); break;
    case Mode::Grid:
        if (const int status = WriteGrid(settings.table, texts, streams); status != EXIT_SUCCESS)
            return status;
        break;
    case Mode::Explain: ok = ExplainQueries(settings.inputEncoding, texts, streams); break;
    case Mode::Check: ok = CheckInputs({settings.table, settings.inputEncoding}, texts, streams); break;
    case Mode::Font: {
        FontSettings font = settings.font;
        font.inputEncoding = settings.inputEncoding;
        ok = ShowGlyphs(font, texts, streams);
        break;
    }
    case Mode::MakeFont: {
        // A font's bytes go out as they are: no code page, no CR before an
        // LF; its C arrays are text like any other output.
        Output fontBytes(WriteStandardOutputBytes);
        Output &target = settings.font.cArray ? out : fontBytes;
        const auto checkTarget = [&target] {
            if (target.failed())
                writeFailed(target);
        };
        const ModeStreams fontStreams{target, report, checkTarget, usageError};
        const FontMakerSettings maker{settings.font.font,      settings.face,        settings.font.glyphSize,
                                      settings.font.firstZone, settings.font.layout, settings.ascii,
                                      settings.font.cArray,    settings.output};
        ok = MakeFont(maker, texts, fontStreams);
        if (!target.flush())
            checkTarget();
        break;
    }
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The end of every run but a usage error's, as coreutils' close_stdout ends
// a program: what is left of standard output written and every write checked
// once, here, so that a mode need check only where it must stop early; then
// the characters that GBK could not write, counted.
int closeOutput(int status)
{
    if (status == UsageStatus)
        return status;
    if (!out.flush())
        writeFailed();
    const std::uint64_t unwritable = (gbkOutput ? gbkOutput->unwritable() : 0)
                                     + (gbkError ? gbkError->unwritable() : 0);
    if (unwritable > 0) {
        report({}, Format(TranslatedPlural("%s character written as '?': GBK cannot write it",
                                           "%s characters written as '?': GBK cannot write them", unwritable),
                          {std::to_string(unwritable)}));
        return EXIT_FAILURE;
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    return closeOutput(run(argc, argv));
}
