/*
 * Turns the hits of a concordance into the output text, as plain lines or through a JsonWriter.
 * Both walk the hits by index and so keep the order they are in. Without hits the plain form is an
 * empty string and the JSON form is "[]" with a line feed.
 */
#include "kwic_output.h"

#include "json_writer.h"

namespace vocabra::cli {

std::string FormatConcordance(const Concordance& concordance, std::size_t width, bool json) {
    if (!json) {
        std::string lines;
        for (std::size_t i = 0; i < concordance.Size(); ++i) {
            lines.append(concordance.Line(i, width)).push_back('\n');
        }
        return lines;
    }
    JsonWriter writer;
    writer.BeginArray();
    for (std::size_t i = 0; i < concordance.Size(); ++i) {
        writer.BeginObject();
        writer.Key("line");
        writer.Number(std::uint64_t{concordance.Hit(i).line});
        writer.Key("left");
        writer.String(concordance.Left(i, width));
        writer.Key("word");
        writer.String(concordance.Word(i));
        writer.Key("right");
        writer.String(concordance.Right(i, width));
        writer.EndObject();
    }
    writer.EndArray();
    return writer.Text();
}

}  // namespace vocabra::cli
