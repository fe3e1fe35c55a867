/*
 * Turns a pack number into a calendar month, negative numbers included.
 */
#include "play/DailyMonthOfPack.h"

int DailyMonthOfPack(int monthPack) {
    // Pack -1 wraps to 11, then 18 % 12 + 1 = 7, July.
    return ((monthPack % 12 + 12) % 12 + 7) % 12 + 1;
}
