#pragma once
// The board log used when nothing else is installed: every line to stderr.
#include "board_rules/IBoardLog.h"

class StderrBoardLog : public IBoardLog {
public:
    void Info(std::string_view text) override;
    void Error(std::string_view text) override;
};
