#pragma once
// The random sources of the board rules. Production draws from the clock; tests inject a seeded or
// scripted source so that any deal or shuffle can be replayed.
#include <memory>

// A generator made for one operation: its next non-negative integer serves as a sort key.
class ISortKeySource {
public:
    virtual ~ISortKeySource() = default;
    virtual int Next() = 0;
};

class IBoardRandom {
public:
    virtual ~IBoardRandom() = default;
    // The shared generator: an integer in [min, max); min when min >= max.
    virtual int Range(int min, int max) = 0;
    // A fresh per-operation generator (seeded from the clock in production).
    virtual std::unique_ptr<ISortKeySource> NewSortKeySource() = 0;
};
