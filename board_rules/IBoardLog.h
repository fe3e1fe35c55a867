#pragma once
// Where the board rules write their log lines; the game routes it to its own log.
#include <string_view>

class IBoardLog {
public:
    virtual ~IBoardLog() = default;
    virtual void Info(std::string_view text) = 0;
    virtual void Error(std::string_view text) = 0;
};
