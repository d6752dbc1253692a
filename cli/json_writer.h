#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vocabra::cli {

// Writes JSON text (RFC 8259) value by value, the commas and the escaping
// taken care of. Strings must be valid UTF-8; they are written as they are
// but for the characters JSON requires escaped. The elements of the
// outermost array each get a line of their own, so that line tools can
// still read the result; everything inside them stays on that line.
class JsonWriter {
public:
    void BeginArray();
    void EndArray();
    void BeginObject();
    void EndObject();
    // The next value belongs to this member of the object being written.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    void Number(std::uint64_t value);
    // Would silently lose its fraction through the whole-number overload.
    void Number(double value) = delete;

    // The text so far, with a final line feed once the outermost value is complete.
    const std::string& Text() const { return text_; }

private:
    struct Level {
        bool isArray;
        bool empty = true;
    };

    void BeginValue();
    // A value that stands alone is a complete text too.
    void EndScalar();
    void Open(bool isArray, char bracket);
    void Close(bool isArray, char bracket);
    void AppendEscaped(std::string_view utf8);

    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace vocabra::cli
