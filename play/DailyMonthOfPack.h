#pragma once
// The calendar month (1 January .. 12 December) of a daily month pack: the packs are kept by month from August,
// so pack 0 is August and pack 11 July; any other number is taken modulo 12.
int DailyMonthOfPack(int monthPack);
