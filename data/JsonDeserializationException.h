#pragma once
// The error of the saved-records JSON reader for text that cannot be read. It carries the byte offset into the text
// where reading failed (-1 when unknown).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/JsonSerializationException.h"

class JsonDeserializationException : public JsonSerializationException {
public:
    JsonDeserializationException(const std::string& message, std::int64_t index)
        : JsonSerializationException(message), index_(index) {}

    std::int64_t Index() const { return index_; }

    // The line and column of the error position in source, both from 1: the line is 1 plus the line feeds before
    // the position; the column is 1 plus the characters from the last line feed before it (the line feed
    // included) up to it, or 1 plus the position when there is no line feed. An unknown position counts as 0 and
    // a position past the end as the end.
    void GetLineAndColumn(std::string_view source, int& line, int& column) const;

private:
    std::int64_t index_ = -1;
};
