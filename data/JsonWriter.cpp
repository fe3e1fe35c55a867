/*
 * Supplies the non-template half of the writer: scalars, line breaks, depth, the joined path and
 * link output. The templates in the header walk a record and call down to these functions, which
 * append to out_. depth_ serves both as the nesting limit and as the indentation, so it has to be
 * changed through DepthScope around each container. Untyped values go the other way, from
 * WriteUntyped back into the WriteArray and WriteDictionary templates.
 */
#include "data/JsonWriter.h"

#include <cmath>

#include "data/JsonFileSystem.h"
#include "engine/storage/JsonText.h"
#include "engine/text/TextFormat.h"

// Text is appended to output, which is neither copied nor cleared and has to outlive the writer.
JsonWriter::JsonWriter(std::string& output) : out_(output) {}

JsonWriter::JsonWriter(std::string& output, JsonWriterSettings settings)
    : out_(output), settings_(std::move(settings)) {}

void JsonWriter::Enter() {
    if (++depth_ > settings_.maxDepth) {
        // Called from DepthScope's constructor; when that throws, its destructor does not run, so
        // the count is taken back here.
        --depth_;
        throw JsonSerializationException(engine::TextFormat::Format(
            "The maxiumum depth of {0} was exceeded. Check for cycles in object graph.", settings_.maxDepth));
    }
}

void JsonWriter::WriteLine() {
    if (!settings_.prettyPrint)
        return;
    // Indents by the current depth_: callers end the items' DepthScope before asking for the
    // closing bracket's line, which puts it one level further out.
    out_ += settings_.newLine;
    for (int i = 0; i < depth_; ++i)
        out_ += settings_.tab;
}

void JsonWriter::WriteMemberName(std::string_view name) {
    WriteLine();
    WriteString(name);
    out_.push_back(':');
}

void JsonWriter::WriteUntyped(const engine::JsonValue& value, bool member) {
    switch (value.GetType()) {
    case engine::JsonValue::Type::Null:
        return WriteNull();
    case engine::JsonValue::Type::Bool:
        return WriteBool(*value.AsBool());
    case engine::JsonValue::Type::Number: {
        const engine::JsonNumber& number = *value.AsNumber();
        // The integer is preferred when the parser kept one, since number.value as a double could
        // have lost its low digits.
        if (number.integer)
            return WriteSigned(*number.integer);
        return WriteDouble(number.value);
    }
    case engine::JsonValue::Type::String:
        return WriteString(*value.AsString());
    case engine::JsonValue::Type::Array:
    case engine::JsonValue::Type::Object:
        break;
    }
    // A read object is a map from name to value: written as a dictionary, the path left alone.
    const auto container = [&] {
        if (const auto* items = value.AsArray())
            WriteArray(*items);
        else
            WriteDictionary(*value.AsObject());
    };
    // A container under a member name takes two levels, one for its own line and one for its
    // contents: in {"a":[1]} the 1 stands at depth 3. Both count towards maxDepth, as in
    // WriteBody.
    if (member) {
        DepthScope depth(*this);
        WriteLine();
        container();
    } else {
        container();
    }
}

void JsonWriter::WriteNull() {
    out_ += "null";
}

void JsonWriter::WriteBool(bool value) {
    out_ += value ? "true" : "false";
}

void JsonWriter::WriteSigned(std::int64_t value) {
    const std::string digits = engine::JsonText::FormatInt(value);
    // A double holds every integer up to 2^53 and only some above: those it cannot hold exactly go as text, so a
    // reader that reads numbers as doubles loses nothing.
    const double asDouble = static_cast<double>(value);
    // The bound comes first because INT64_MAX rounds up to 2^63 as a double, and casting that back
    // is undefined. 9007199254740993 passes the bound but comes back as 9007199254740992, so it is
    // written as a string.
    const bool exact = asDouble < 9223372036854775808.0 && static_cast<std::int64_t>(asDouble) == value;
    if (exact)
        out_ += digits;
    else
        WriteString(digits);
}

void JsonWriter::WriteUnsigned(std::uint64_t value) {
    const std::string digits = std::to_string(static_cast<unsigned long long>(value));
    const double asDouble = static_cast<double>(value);
    // Same test with 2^64 as the bound, which UINT64_MAX rounds up to.
    const bool exact = asDouble < 18446744073709551616.0 && static_cast<std::uint64_t>(asDouble) == value;
    if (exact)
        out_ += digits;
    else
        WriteString(digits);
}

void JsonWriter::WriteFloat(float value) {
    // JSON has no literal for not-a-number or the infinities.
    if (!std::isfinite(value))
        return WriteNull();
    out_ += engine::JsonText::FormatFloat(value);
}

void JsonWriter::WriteDouble(double value) {
    if (!std::isfinite(value))
        return WriteNull();
    out_ += engine::JsonText::FormatDouble(value);
}

void JsonWriter::WriteString(std::string_view value) {
    engine::JsonText::WriteString(out_, value, &engine::JsonText::EscapeAsciiSafe);
}

void JsonWriter::WriteDate(const engine::DateTime& value) {
    // The callback replaces the whole output for the date; handing the same date back to Write
    // from inside it would return here.
    if (settings_.dateTimeSerializer)
        return settings_.dateTimeSerializer(*this, value);
    if (value.Kind() == engine::DateTimeKind::Unspecified)
        WriteString(engine::TextFormat::Format("{0:s}", value));
    else
        WriteString(engine::TextFormat::Format("{0:s}Z", value.ToUniversalTime()));
}

// Joins from the top value down: "items", "b", "slot" gives "items.b.slot", and an empty stack
// gives an empty key.
std::string JsonWriter::JoinedPath() const {
    std::string joined;
    for (std::size_t i = 0; i < PathStack.size(); ++i) {
        if (i > 0)
            joined.push_back('.');
        joined += PathStack[i];
    }
    return joined;
}

// WriteLinked calls this before it serializes the value, so a bad name or an absent store throws
// before any of that value's own nested links are saved.
void JsonWriter::CheckLink(const std::string& link) {
    if (!JsonFileLinkAttribute::IsSafeLinkName(link))
        throw JsonSerializationException("The file link name \"" + link + "\" is not a plain file name");
    if (!JsonFileSystem::HasVaileFileSystem())
        throw JsonSerializationException("No JSON file system is installed to write the file link " + link);
}

// Reached only once the linked text is complete; links nested in it have been saved by then.
void JsonWriter::SaveLinked(const std::string& link, const std::string& text) {
    JsonFileSystem::Write(link, text);
}
