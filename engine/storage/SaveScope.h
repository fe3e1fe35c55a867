#pragma once
// One player action, one commit: while a scope is open, Save calls on its store only mark the changes as wanted on
// disk, and the outermost scope's end writes every pending change in one transaction, so that a payment and what it
// buys (or a reward and the mark that it was given) reach the disk together or not at all. Scopes nest; an inner
// scope's end commits nothing.
//
//   engine::SaveScope action;          // the shared store
//   wallet.Use("coin", 300);           // its Save waits for the scope
//   hearts.ActivateUnlimited();        // so does this one
//   if (!action.Commit()) ...          // one commit; false when it failed (the store has told the player)
//
// A scope that ends without Commit commits in its destructor; its result then only reaches the store's failure
// listener.
#include "engine/storage/PreferenceStore.h"

namespace engine {

class SaveScope {
public:
    SaveScope() : SaveScope(PreferenceStore::Instance()) {}
    explicit SaveScope(PreferenceStore& store);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // Ends the scope: the outermost one writes the pending changes in one transaction and answers whether they
    // are kept (an inner one answers true and leaves them to the outer). A second call answers the first result.
    bool Commit();

private:
    PreferenceStore& store_;
    bool ended_ = false;
    bool result_ = true;
};

} // namespace engine
