/*
 * Runs the explain mode over the arguments, or over standard input when there are none. Each query
 * goes through one lambda that either prints its explanation or reports its refusal. Refusals are
 * counted in a shared Refusals object and reported one at a time only while its next() returns
 * true. They are summed up once at the end under the name of the input or of the arguments.
 */
#include "ExplainMode.h"

#include "CodeLines.h"
#include "EscapedText.h"
#include "Explanation.h"
#include "StandardStreams.h"

#include <string>

bool ExplainQueries(InputEncoding encoding, const std::vector<std::string_view> &queries, const ModeStreams &streams)
{
    Output &out = streams.out;
    const auto &report = streams.report;
    Refusals refused;
    bool first = true;
    // place: empty for an argument, which its text names; the line of
    // standard input.
    const auto explain = [&](const std::string &place, std::string_view query, Utf8Rule rule) {
        const Explanation explanation = Explain(query);
        if (!explanation.refusal.empty()) {
            if (refused.next()) {
                const std::string typed = EscapedText(query, EchoedCharacters, rule);
                // The label says where the query came from: the escaped text alone for an
                // argument, the line's place alone when the line is empty, and otherwise both, as
                // "place: text".
                report(place.empty() ? typed : typed.empty() ? place : place + ": " + typed, explanation.refusal);
            }
            return;
        }
        // Ends the previous block before every block but the first.
        if (!first)
            out.endLine();
        first = false;
        out.write(explanation.text);
        out.lineDone();
        streams.checkOutput();
    };
    for (const std::string_view query : queries)
        explain({}, query, ArgumentUtf8Rule);
    bool read = true;
    if (queries.empty()) {
        // Each line is held whole to be read, up to the length a line of
        // codes may have: no query is nearly that long.
        read = ReadLines(
            encoding,
            [&](const std::string &place, const CodeLines::Line &line) {
                // Only a complete line is explained. A line that is too long, or that was cut by a
                // read failure, is reported and counted as a refusal instead.
                if (line.end == CodeLines::End::Line)
                    explain(place, line.text, Utf8Rule::Strict);
                else if (refused.next())
                    report(place, line.end == CodeLines::End::TooLong
                                      ? _("too long for a query")
                                      : _("cut short by the failed read, not read as a query"));
            },
            streams, LongestCodeLine);
    }
    refused.summarise(streams, queries.empty() ? InputName(StandardInput) : _("arguments"), "%s query refused in all",
                      "%s queries refused in all");
    // Returns false when any query was refused or standard input could not be read. When arguments
    // are given, read stays true.
    return refused.count() == 0 && read;
}
