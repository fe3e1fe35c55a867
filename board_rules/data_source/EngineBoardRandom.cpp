/*
 * Each key source owns a system generator of its own, created with it, so the keys of one random
 * ordering never draw on another's generator or on the one behind Range.
 */
#include "board_rules/data_source/EngineBoardRandom.h"

#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"

namespace {
class SystemRandomKeys : public ISortKeySource {
public:
    SystemRandomKeys() : generator(engine::SystemRandom::Create()) {}
    int Next() override { return generator->Next(); }

private:
    std::unique_ptr<engine::SystemRandom> generator;
};
} // namespace

int EngineBoardRandom::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

std::unique_ptr<ISortKeySource> EngineBoardRandom::NewSortKeySource() {
    return std::make_unique<SystemRandomKeys>();
}
