/*
 * Builds JSON text by appending to one string, with a stack of the open arrays and objects
 * deciding where commas and line feeds go. A value passes through BeginValue, which places what
 * separates it from the one before, and then EndScalar or Close, which ends the text once nothing
 * is open. Inside an object, Key must come before each value; calls out of order throw
 * std::logic_error.
 */
#include "json_writer.h"

#include <charconv>
#include <stdexcept>

namespace vocabra::cli {

void JsonWriter::BeginValue() {
    // Key has already written the comma and the colon, so the value follows with nothing in
    // between.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.isArray) throw std::logic_error("JSON object member without a key");
    if (!level.empty) text_.push_back(',');
    // At depth 1 this is an element of the outermost array, as object members have returned or
    // thrown above. The numbers 1 and 2 come out as "[", "\n  1", ",\n  2", "\n]".
    if (levels_.size() == 1) text_.append("\n  ");
    level.empty = false;
}

void JsonWriter::EndScalar() {
    if (levels_.empty()) text_.push_back('\n');
}

void JsonWriter::Open(bool isArray, char bracket) {
    BeginValue();
    text_.push_back(bracket);
    levels_.push_back({isArray});
}

void JsonWriter::Close(bool isArray, char bracket) {
    if (levels_.empty() || levels_.back().isArray != isArray || afterKey_) {
        throw std::logic_error("unbalanced JSON");
    }
    // An empty array stays "[]" on one line.
    if (levels_.size() == 1 && levels_.back().isArray && !levels_.back().empty) {
        text_.push_back('\n');
    }
    // Popped before EndScalar, which adds the final line feed only when no level is left.
    levels_.pop_back();
    text_.push_back(bracket);
    EndScalar();
}

void JsonWriter::BeginArray() {
    Open(true, '[');
}
void JsonWriter::EndArray() {
    Close(true, ']');
}
void JsonWriter::BeginObject() {
    Open(false, '{');
}
void JsonWriter::EndObject() {
    Close(false, '}');
}

void JsonWriter::Key(std::string_view name) {
    // With afterKey_ set, an earlier key still waits for its value.
    if (levels_.empty() || levels_.back().isArray || afterKey_) {
        throw std::logic_error("JSON key outside an object");
    }
    Level& level = levels_.back();
    if (!level.empty) text_.push_back(',');
    level.empty = false;
    AppendEscaped(name);
    text_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
    BeginValue();
    AppendEscaped(utf8);
    EndScalar();
}

void JsonWriter::Number(std::uint64_t value) {
    BeginValue();
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room and its
    // error is not looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
    EndScalar();
}

void JsonWriter::AppendEscaped(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_.push_back('"');
    for (const char c : utf8) {
        // Where char is signed, the UTF-8 bytes from 0x80 up are negative and would pass for
        // control characters in the test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                text_.append("\\\"");
                break;
            case '\\':
                text_.append("\\\\");
                break;
            case '\b':
                text_.append("\\b");
                break;
            case '\f':
                text_.append("\\f");
                break;
            case '\n':
                text_.append("\\n");
                break;
            case '\r':
                text_.append("\\r");
                break;
            case '\t':
                text_.append("\\t");
                break;
            default:
                if (byte < 0x20) {
                    text_.append("\\u00").push_back(kHex[byte >> 4]);
                    text_.push_back(kHex[byte & 0xF]);
                } else {
                    text_.push_back(c);
                }
        }
    }
    text_.push_back('"');
}

}  // namespace vocabra::cli
