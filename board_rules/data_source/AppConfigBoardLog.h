#pragma once
// The board rules' log lines through the game's log: Info as AppConfig::LogNor, Error as AppConfig::LogError.
#include "board_rules/IBoardLog.h"

class AppConfigBoardLog : public IBoardLog {
public:
    void Info(std::string_view text) override;
    void Error(std::string_view text) override;
};
