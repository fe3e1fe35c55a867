#pragma once
// What the board rules need from outside: randomness and a log. Both must outlive the objects given them.
#include "board_rules/IBoardLog.h"
#include "board_rules/IBoardRandom.h"

struct BoardServices {
    IBoardRandom& random;
    IBoardLog& log;
};
