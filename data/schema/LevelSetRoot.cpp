/*
 * Cycles the data container through the listed sets by changing its postfix and reloading, and
 * adds up the portions of the sets.
 */
#include "data/schema/LevelSetRoot.h"

#include "data/schema/DataContainer.h"
#include "engine/log/Log.h"

void LevelSetRoot::Toggle(const std::function<void()>& onComplete) {
    const std::string current = DataContainer::GetPostfix();
    for (std::size_t i = 0; i < LevelSets.size(); ++i) {
        if (LevelSets[i].name != current)
            continue;
        DataContainer::SetPostfix(LevelSets[(i + 1) % LevelSets.size()].name);
        if (!DataContainer::Reload()) {
            engine::Log::Error("LevelSetRoot.Toggle: the data set " + DataContainer::GetPostfix() +
                               " cannot be loaded; staying on " + current);
            // The postfix is already switched when Reload runs, so a failure has to put the old
            // one back.
            DataContainer::SetPostfix(current);
        }
        break;
    }
    // Reached after a failed reload or an unlisted postfix as well, so the callback does not
    // signal success.
    if (onComplete)
        onComplete();
}

int LevelSetRoot::DataSetTotal() const {
    int total = 0;
    for (const LevelSetInfo& set : LevelSets)
        total += set.portion;
    return total;
}
