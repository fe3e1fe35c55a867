#include "data/ContextPool.h"

#include <algorithm>
#include <utility>

std::vector<IContextHolder*>& ContextPool::Holders() {
    // Never destroyed: holders owned by other statics (the loaded data) leave the pool during static
    // destruction, whatever the order in which those statics were made.
    static auto* holders = new std::vector<IContextHolder*>();
    return *holders;
}

void ContextPool::Add(IContextHolder* holder) {
    if (holder)
        Holders().push_back(holder);
}

void ContextPool::Remove(IContextHolder* holder) {
    auto& holders = Holders();
    holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
}

void ContextPool::Reset() { Holders().clear(); }

void ContextPool::SaveAll() {
    // A copy: saving never adds holders, but the list must not be walked while something could change it.
    const std::vector<IContextHolder*> holders = Holders();
    for (IContextHolder* holder : holders) {
        if (holder->HasLoadedContext())
            holder->SaveContext();
    }
}

std::size_t ContextPool::Count() { return Holders().size(); }

std::vector<IContextHolder*> ContextPool::Take() { return std::exchange(Holders(), {}); }

void ContextPool::Restore(std::vector<IContextHolder*> holders) { Holders() = std::move(holders); }
