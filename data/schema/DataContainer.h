#pragma once
// The loaded game data: the tree of the data file of the data set in use, read on first use and kept.
//
// The file is the resource "Data.Root.<postfix>.bin" ("Data.Root.bin" while no postfix is set). A load that fails
// (missing, empty or undecodable file) is logged and leaves no root, so the next access tries again. A reload
// first saves every loaded record (nothing the player did is dropped), and a failed reload keeps the current root
// and its holders. Roots replaced by a reload stay alive for the run, because screens may still hold holders of
// the old tree.
#include <memory>
#include <string>
#include <vector>

#include "data/schema/Root.h"

class DataContainer {
public:
    static constexpr const char* kTypeName = "Data.Root";

    // The loaded root; loads on the first access and on every access while none is loaded. Null after a failure.
    static ::Data::Root* Data();
    static void SetPostfix(std::string postfix);
    static const std::string& GetPostfix();
    // Loads the file of the current postfix and replaces the root; false (the root kept, an error logged) when
    // the load fails.
    static bool Reload();
    // The resource name of the current postfix.
    static std::string FileName();

    // Forgets the roots and the postfix; for tests.
    static void Reset();

private:
    struct State {
        std::unique_ptr<::Data::Root> root;
        std::vector<std::unique_ptr<::Data::Root>> retired;
        std::string postfix;
    };
    static State& GetState();
    static std::unique_ptr<::Data::Root> Load();
};
