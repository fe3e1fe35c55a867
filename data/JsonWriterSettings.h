#pragma once
// How the saved-records JSON writer lays out its text. The record store turns pretty printing off; the defaults
// (pretty printing on, one tab per level, "\n", at most 25 levels) serve JsonWriter::Serialize.
#include <functional>
#include <string>

#include "engine/text/DateTime.h"

class JsonWriter;

struct JsonWriterSettings {
    // Replaces the writer's own date form when set.
    std::function<void(JsonWriter&, const engine::DateTime&)> dateTimeSerializer;
    // The deepest nesting allowed; a member whose value is an object, list or map counts two levels (the member
    // and the value), a list item or the top value one.
    int maxDepth = 25;
    std::string newLine = "\n";
    bool prettyPrint = true;
    std::string tab = "\t";
    // Unused: the writer writes no type hints, since nothing reads them and C++ has no type names to resolve.
    std::string typeHintName;
    // Unused: there are no XML marks or "Specified" companion members in C++ records.
    bool useXmlSerializationAttributes = false;
};
