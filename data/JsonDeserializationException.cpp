#include "data/JsonDeserializationException.h"

#include "engine/storage/Utf8.h"

void JsonDeserializationException::GetLineAndColumn(std::string_view source, int& line, int& column) const {
    std::size_t position = index_ < 0 ? 0 : static_cast<std::size_t>(index_);
    if (position > source.size())
        position = source.size();
    line = 1;
    std::size_t lastLineFeed = std::string_view::npos;
    for (std::size_t i = 0; i < position; ++i) {
        if (source[i] == '\n') {
            ++line;
            lastLineFeed = i;
        }
    }
    // Characters are code points, so a column does not depend on how many bytes a character takes.
    const std::size_t from = lastLineFeed == std::string_view::npos ? 0 : lastLineFeed;
    column = 1 + static_cast<int>(engine::Utf8::Length(source.substr(from, position - from)));
}
