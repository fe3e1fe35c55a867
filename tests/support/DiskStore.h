#pragma once
// The shared preference store on a file in a folder of its own, with the saved records kept in it as the game keeps
// them, and a count of its commits: a test of a player action reads how many commits the action made and what each
// one held, and can end the "run" (Reopen) to read back only what reached the disk.
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace testsupport {

class DiskStore {
public:
    DiskStore() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("bt_disk_store_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        opened_ = Store().OpenInFolder(folder_.string()) == engine::PreferenceStore::OpenResult::Opened;
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
        Follow();
    }
    ~DiskStore() {
        Store().SetBeforeCommitHook(nullptr);
        Store().Close();
        std::filesystem::remove_all(folder_);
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
        const bool reopened = Store().OpenInFolder(folder_.string()) == engine::PreferenceStore::OpenResult::Opened;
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

    std::filesystem::path folder_;
    bool opened_ = false;
    int commits_ = 0;
    std::function<void()> look_;
};

} // namespace testsupport
