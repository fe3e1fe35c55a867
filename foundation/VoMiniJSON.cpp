/*
 * Builds the errors that FromJson returns for list text.
 */
#include "foundation/VoMiniJSON.h"

engine::JsonError VoMiniJSON::Shifted(engine::JsonError error) {
    constexpr std::size_t kPrefix = 8; // {"data":
    // Wrapped offset 10 is offset 2 for the caller; offsets inside the prefix become 0.
    error.offset = error.offset > kPrefix ? error.offset - kPrefix : 0;
    // The prefix sits on the first line only.
    if (error.line == 1)
        error.column = error.column > static_cast<int>(kPrefix) ? error.column - static_cast<int>(kPrefix) : 1;
    return error;
}

engine::JsonError VoMiniJSON::NotAList() {
    engine::JsonError error;
    error.code = engine::JsonErrorCode::TypeMismatch;
    error.message = "JSON text of a list must be an array.";
    return error;
}
