/*
 * Turns text into a tree of engine::JsonValue, which the templates in the header then convert to
 * the requested type. Deserialize goes through ParseFrom, which also records where the value
 * ended. When ReadField meets a linked member it calls ParseLinked for the other text's tree and
 * converts that with a new reader one link deeper. Parser failures from both paths become
 * exceptions in the local Parse.
 */
#include "data/JsonReader.h"

#include <optional>

#include "data/JsonFileLinkAttribute.h"
#include "data/JsonFileSystem.h"
#include "engine/storage/JsonParser.h"
#include "engine/text/TextFormat.h"

namespace {

std::string TooDeepMessage() {
    return engine::TextFormat::Format("The maxiumum depth of {0} was exceeded. Check for cycles in object graph.",
                                      JsonReader::kMaxDepth);
}

// The value of text, or the reader's error with the fault's offset counted from base (-1: not reported).
engine::JsonValue Parse(std::string_view text, const JsonReaderSettings& settings, std::int64_t base,
                        std::size_t* end) {
    engine::JsonParseOptions options = engine::JsonParseOptions::Tolerant();
    options.allowUnquotedNames = settings.allowUnquotedObjectKeys;
    options.maxDepth = JsonReader::kMaxDepth;
    auto parsed = engine::JsonParser::Parse(text, options, end);
    if (!parsed) {
        const engine::JsonError& error = parsed.Error();
        // Only the depth error gets its own wording, shared with the link limit below; other
        // parser messages pass through unchanged.
        const std::string message = error.code == engine::JsonErrorCode::TooDeep ? TooDeepMessage() : error.message;
        throw JsonDeserializationException(message, base < 0 ? -1 : base + static_cast<std::int64_t>(error.offset));
    }
    return std::move(*parsed);
}

} // namespace

// source_ is a view, not a copy: the text has to outlive the reader.
JsonReader::JsonReader(std::string_view text) : source_(text) {}

JsonReader::JsonReader(std::string_view text, JsonReaderSettings settings)
    : source_(text), settings_(std::move(settings)) {}

engine::JsonValue JsonReader::Deserialize() {
    return Deserialize<engine::JsonValue>(std::size_t{0});
}

engine::JsonValue JsonReader::ParseFrom(std::size_t start) {
    // substr throws std::out_of_range for a start beyond the end; clamped, the parser sees an
    // empty text instead.
    if (start > source_.size())
        start = source_.size();
    std::size_t end = 0;
    engine::JsonValue value = Parse(source_.substr(start), settings_, static_cast<std::int64_t>(start), &end);
    // end counts from start: a value read from 10 that takes 4 bytes leaves index_ at 14. When
    // Parse throws, index_ keeps its earlier value.
    index_ = start + end;
    return value;
}

engine::JsonValue JsonReader::ParseLinked(const std::string& link) const {
    // Stops texts that link to each other in a circle: the 25th link in a chain is followed, the
    // 26th throws. Nesting inside each text is counted separately by the parser.
    if (linkDepth_ + 1 > kMaxDepth)
        throw JsonDeserializationException(TooDeepMessage(), -1);
    // The link comes from the text being read, so it is tested before it reaches the store.
    if (!JsonFileLinkAttribute::IsSafeLinkName(link))
        throw JsonDeserializationException("The file link \"" + link + "\" is not a plain file name.", -1);
    const std::optional<std::string> text = JsonFileSystem::Read(link);
    if (!text)
        throw JsonDeserializationException("The file link \"" + link + "\" cannot be read.", -1);
    // Offsets inside the linked text would not point into this one, so its faults carry none.
    return Parse(*text, settings_, -1, nullptr);
}
