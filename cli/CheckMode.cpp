/*
 * Runs the GB 2312 audit over each named input, or over standard input when none is named. Each
 * finding goes to the output as a line or a table row, and a summary goes through the report. For
 * each input it opens the file and builds an audit whose handler formats findings. An InputText
 * reader feeds that audit UTF-8; the input is read through the reader, then the reader and the
 * audit are finished in that order and their counts are added. A file that cannot be opened or
 * read is reported and makes the result false, but the other inputs are still audited.
 */
#include "CheckMode.h"

#include "Audit.h"
#include "EscapedText.h"
#include "HexText.h"
#include "ListingRows.h"
#include "StandardStreams.h"
#include "Utf8.h"

#include <cstdint>
#include <string>

bool CheckInputs(const CheckSettings &settings, const std::vector<std::string_view> &names, const ModeStreams &streams)
{
    Output &out = streams.out;
    const auto &report = streams.report;
    if (settings.table)
        WriteHeader("文件\t行\t列\t字符\t码位\tGBK\t说明\n", true, streams);
    std::vector<Input> inputs;
    for (const std::string_view name : names)
        inputs.push_back({-1, std::string(name)});
    if (inputs.empty())
        inputs.push_back(StandardInput);
    bool ok = true;
    std::uint64_t findings = 0;
    std::uint64_t lines = 0;
    std::vector<bool> distinct; // the characters found so far, once needed
    std::uint64_t distinctCount = 0;
    for (Input &input : inputs) {
        // The name "-" takes standard input's descriptor but keeps its name.
        if (input.name == "-") {
            input.descriptor = StandardInput.descriptor; // named "-", as typed
        } else if (input.descriptor < 0) {
            input.descriptor = OpenInputFile(input.name);
            if (input.descriptor < 0) {
                report(QuotedName(input.name, ArgumentUtf8Rule),
                       Format(_("cannot open it: %s"), {ErrorText(-input.descriptor)}));
                ok = false;
                continue;
            }
        }
        // The findings, which scripts read, name standard input in English;
        // messages in the user's language.
        const std::string shown = QuotedName(input.name, ArgumentUtf8Rule);
        const std::string place = input.descriptor == 0 ? InputName(input) : shown;
        if (!Readable(input, streams)) {
            ok = false;
        } else {
            // The audit's handler needs the reader, and the reader's callback needs the audit.
            // text is set once the reader exists and before any chunk is fed, so the handler never
            // sees it null.
            InputText *text = nullptr;
            Gb2312Audit audit([&](const Finding &finding) {
                std::string line = shown + (settings.table ? '\t' : ':') + std::to_string(finding.line)
                                   + (settings.table ? '\t' : ':') + std::to_string(finding.column);
                if (finding.character != 0) {
                    std::string character;
                    AppendUtf8(character, finding.character);
                    const std::string codePoint = CodePointText(finding.character);
                    // The hex digits are twice the byte count: two bytes give four digits.
                    const std::string gbk = finding.gbk.empty() ? std::string()
                                                                : HexText(finding.gbk.value(), 2 * finding.gbk.size);
                    // In the table, a character that BreaksTextRow flags is left blank so the row
                    // keeps its columns; its code point still names it.
                    if (settings.table)
                        line += '\t' + (BreaksTextRow(finding.character) ? std::string() : character) + '\t' + codePoint
                                + '\t' + gbk + "\tnot in GB 2312";
                    else
                        line += ": " + EscapedText(character) + ' ' + codePoint + " is not in GB 2312 ("
                                + (gbk.empty() ? "not in GBK either" : "GBK " + gbk) + ')';
                    // The flags for all 0x110000 code points are allocated only at the first
                    // character found; they count distinct characters across all inputs.
                    if (distinct.empty())
                        distinct.resize(0x110000);
                    distinctCount += !distinct[finding.character];
                    distinct[finding.character] = true;
                } else {
                    const std::string what = TextProblemText(text->original(finding.problem));
                    // Four tabs leave the character, code point and GBK columns empty and put the
                    // problem under 说明.
                    line += settings.table ? "\t\t\t\t" + what : ": " + what;
                }
                out.write(line);
                out.endLine();
            });
            InputText reader(settings.inputEncoding, [&](std::string_view utf8) {
                audit.feed(utf8);
                streams.checkOutput();
            });
            text = &reader;
            PrepareInput(reader, place, input.descriptor == 0, streams);
            // ReadInput runs before ok is tested, so an earlier failure does not stop this input
            // from being read.
            ok = ReadInput(
                     input, [&](std::string_view chunk) { reader.feed(chunk); }, streams)
                 && ok;
            // The reader may still hand UTF-8 to the audit as it finishes, so it finishes first.
            reader.finish();
            audit.finish();
            findings += audit.findings();
            lines += audit.lines();
            // More findings than characters means some sequence was not UTF-8, and only then is
            // the GBK hint given.
            if (audit.findings() > audit.characters())
                HintGbk(place, reader, streams);
        }
        // Descriptor 0 is standard input, which stays open.
        if (input.descriptor > 0)
            CloseInputFile(input.descriptor);
    }
    // The findings before the summary that follows them.
    out.flush();
    streams.checkOutput();
    if (findings == 0) {
        report({}, ok ? _("no findings: every character fits GB 2312") : _("no findings in what could be read"));
    } else {
        // TRANSLATORS: "3 findings, 2 distinct characters, on 1 line".
        const char *const summary = _("%s, %s, on %s");
        report({}, Format(summary, {Counted(findings, "%s finding", "%s findings"),
                                    Counted(distinctCount, "%s distinct character", "%s distinct characters"),
                                    Counted(lines, "%s line", "%s lines")}));
    }
    // False on any failure to open or read, and on any finding.
    return ok && findings == 0;
}
