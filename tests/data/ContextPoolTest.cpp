/*
 * Checks that the pool saves the holders that have loaded a record, in the order they were added,
 * and drops those that are destroyed. A fake holder enters itself in the pool and writes its name
 * to a shared list when saved, so that list shows who was saved and when.
 */
#include "data/ContextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeHolder : public IContextHolder {
public:
    FakeHolder(std::string name, bool loaded, std::vector<std::string>& saves)
        : name_(std::move(name)), loaded_(loaded), saves_(saves) {
        ContextPool::Add(this);
    }
    ~FakeHolder() override { ContextPool::Remove(this); }
    void SaveContext() override { saves_.push_back(name_); }
    bool HasLoadedContext() const override { return loaded_; }

private:
    std::string name_;
    bool loaded_;
    // A reference to the test's list, which must therefore be declared before the holders and
    // outlive them.
    std::vector<std::string>& saves_;
};

TEST(ContextPoolTest, SavesOnlyLoadedHoldersInOrderAndForgetsDestroyedOnes) {
    ContextPool::Reset();
    std::vector<std::string> saves;
    FakeHolder first("first", true, saves);
    {
        FakeHolder gone("gone", true, saves);
        EXPECT_EQ(ContextPool::Count(), 2u);
    }
    // Reports no loaded record, so SaveAll has to pass over it although it is in the pool.
    FakeHolder unread("unread", false, saves);
    FakeHolder last("last", true, saves);
    ContextPool::SaveAll();
    EXPECT_EQ(saves, (std::vector<std::string>{"first", "last"}));

    // The three holders are still alive here, so their destructors call Remove later on a pool
    // that has already been reset.
    ContextPool::Reset();
    saves.clear();
    ContextPool::SaveAll();
    EXPECT_TRUE(saves.empty());
}

} // namespace
