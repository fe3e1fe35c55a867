/*
 * Writes each message to stderr as one line, passing its length because a string_view need not end
 * in a null character.
 */
#include "board_rules/StderrBoardLog.h"

#include <cstdio>

void StderrBoardLog::Info(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void StderrBoardLog::Error(std::string_view text) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
}
