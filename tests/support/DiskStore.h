#pragma once
// The shared preference store on a file in a folder of its own, with the saved records kept in it as the game keeps
// them, and a count of its commits: a test of a player action reads how many commits the action made and what each
// one held, and can end the "run" (Reopen) to read back only what reached the disk.
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>

namespace testsupport {

class DiskStore {
public:
    DiskStore() {
        opened_ = Store().OpenInFolder(folder_.Str()) == engine::PreferenceStore::OpenResult::Opened;
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
        Follow();
    }
    ~DiskStore() {
        Store().SetBeforeCommitHook(nullptr);
        Store().Close();
    }
    DiskStore(const DiskStore&) = delete;
    DiskStore& operator=(const DiskStore&) = delete;

    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Instance(); }
    // The store opened on its file.
    bool Opened() const { return opened_; }
    // The commits since the last Reset.
    int Commits() const { return commits_; }
    void Reset() { commits_ = 0; }
    // Called inside each commit, before it is made, to read what it holds.
    void OnCommit(std::function<void()> look) { look_ = std::move(look); }
    // As if the game had been killed and started again: only what was committed remains in the store.
    bool Reopen() {
        Store().Close();
        const bool reopened = Store().OpenInFolder(folder_.Str()) == engine::PreferenceStore::OpenResult::Opened;
        Follow();
        return reopened;
    }

private:
    void Follow() {
        Store().SetBeforeCommitHook([this] {
            ++commits_;
            if (look_)
                look_();
        });
    }

    TempDir folder_{"bt-disk-store"};
    bool opened_ = false;
    int commits_ = 0;
    std::function<void()> look_;
};

} // namespace testsupport
