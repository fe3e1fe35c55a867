#pragma once
// The states of one game; RiZadezad::GameState names it. Kept apart so the listener can name it without the
// rules object.
enum class RiZadezadGameState { READY = 0, PLAY = 1, PAUSE = 2, WIN = 3, STUCK = 4, TIMEOVER = 5, LOSE = 6, FAIL = 7 };
