/*
 * Owns the loaded data tree and swaps it when the data set changes. Data loads on demand and
 * Reload on request, both through Load, which reads the resource named by FileName, decodes it and
 * keeps ContextPool's list of holders in step with the tree. To switch data sets, call SetPostfix
 * and then Reload.
 */
#include "data/schema/DataContainer.h"

#include <utility>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/schema/DataBuilder.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Resources.h"

DataContainer::State& DataContainer::GetState() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static State state;
    return state;
}

::Data::Root* DataContainer::Data() {
    State& state = GetState();
    if (!state.root)
        state.root = Load();
    return state.root.get();
}

// Only changes the name of the next file to load; a tree already loaded stays in use until Reload.
void DataContainer::SetPostfix(std::string postfix) {
    engine::Log::Info("DataContainer.SetPostfix : " + postfix);
    GetState().postfix = std::move(postfix);
}

const std::string& DataContainer::GetPostfix() { return GetState().postfix; }

std::string DataContainer::FileName() {
    const std::string& postfix = GetState().postfix;
    return std::string(kTypeName) + (postfix.empty() ? "" : "." + postfix) + ".bin";
}

bool DataContainer::Reload() {
    // The new tree reads every record from the store again: what the player changed must be there first.
    ContextPool::SaveAll();
    std::unique_ptr<::Data::Root> loaded = Load();
    if (!loaded) {
        engine::Log::Error("DataContainer.Reload failed: the data in use is kept");
        return false;
    }
    State& state = GetState();
    // Must happen before the new root is assigned, which would otherwise destroy the old tree.
    if (state.root)
        state.retired.push_back(std::move(state.root));
    state.root = std::move(loaded);
    return true;
}

std::unique_ptr<::Data::Root> DataContainer::Load() {
    if (!JsonFileSystem::HasVaileFileSystem())
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    // The holders of the new tree register as they are made; the old list comes back if the load fails.
    std::vector<IContextHolder*> previous = ContextPool::Take();
    const double start = engine::Time::realtimeSinceStartupAsDouble();

    const std::string name = FileName();
    std::unique_ptr<::Data::Root> root;
    std::string error;
    if (auto bytes = engine::Resources::LoadBytes(name))
        root = DataBuilder::DecodeRoot(*bytes, &error);
    else
        error = "the resource is missing";
    if (!root) {
        engine::Log::Error("DataContainer: cannot load " + name + ": " + error);
        // The failed tree is already destroyed at this point, so the list again holds just the
        // earlier holders.
        ContextPool::Restore(std::move(previous));
    }

    const double seconds = engine::Time::realtimeSinceStartupAsDouble() - start;
    engine::Log::Info(std::string(kTypeName) + "." + GetState().postfix + " Binary Loading done - " +
                      engine::JsonText::FormatDouble(seconds));
    return root;
}

// Destroys the current and the retired trees, so pointers obtained from Data are invalid
// afterwards.
void DataContainer::Reset() {
    State& state = GetState();
    state.root.reset();
    state.retired.clear();
    state.postfix.clear();
}
