#pragma once
// Every data holder alive since the last load of the data file, in order of creation. Holders add themselves when
// they are made and leave when they are destroyed, so the list never points at a dead holder.
#include <cstddef>
#include <vector>

#include "data/IContextHolder.h"

class ContextPool {
public:
    static void Add(IContextHolder* holder);
    static void Remove(IContextHolder* holder);
    // Forgets every holder (the loader calls it before each load); the holders themselves live on.
    static void Reset();
    // Saves the loaded record of every holder in the list, in order (before a reload drops the tree).
    static void SaveAll();
    static std::size_t Count();
    // Hands over the list and leaves the pool empty; Restore puts a taken list back (a load that failed).
    static std::vector<IContextHolder*> Take();
    static void Restore(std::vector<IContextHolder*> holders);

private:
    static std::vector<IContextHolder*>& Holders();
};
