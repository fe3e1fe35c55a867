/*
 * Hands out copies of template objects and takes them back for reuse, keyed by lower-cased item
 * name. The molds map holds the object to clone and the pools map the instances made from it. An
 * instance is OCCUPIED after GetItem and ABANDONED and queued after Abandon; it becomes PREPARED
 * when the per-frame RecyclePass empties the queue. The item operations share one pool, which
 * Instance() loads and initializes on first use. Objects can be destroyed from outside, so held
 * references are purged or tested before use.
 */
#include "foundation/VoKWPool.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "foundation/ZendaCoroutine.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

std::string Lower(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Drops the entries whose instance has been destroyed (with its parent, or by a clearing operation).
void DropDestroyed(std::vector<engine::Ref<KWRecycler>>& list) {
    // Callers run this before looping over a list, because their loops dereference the entries
    // without a null test.
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<KWRecycler>& r) { return !r; }),
               list.end());
}

} // namespace

std::unique_ptr<VoKWPool>& VoKWPool::Slot() {
    static std::unique_ptr<VoKWPool> instance;
    return instance;
}

bool& VoKWPool::InitializedFlag() {
    static bool initialized = false;
    return initialized;
}

bool VoKWPool::initialized() {
    return InitializedFlag();
}

VoKWPool& VoKWPool::Instance() {
    std::unique_ptr<VoKWPool>& slot = Slot();
    if (slot == nullptr) {
        slot = std::make_unique<VoKWPool>(engine::Resources::LoadSettings<VoKWPool>(kAssetName));
    }
    // The flag is separate from the slot, so initialization starts only once the slot is filled
    // and a nested Instance() call can find the pool.
    if (!InitializedFlag()) {
        slot->Initialize();
    }
    return *slot;
}

void VoKWPool::ResetInstance() {
    std::unique_ptr<VoKWPool>& slot = Slot();
    if (slot != nullptr) {
        if (engine::Behaviour* host = slot->passHost_.Get()) {
            // The pass uses the pool's queue, so it must stop before the slot is reset and that
            // memory is freed.
            host->StopCoroutine(slot->pass_);
        }
        if (engine::GameObject* root = slot->moldRoot_.Get()) {
            // Takes the template copies kept under the root with it; templates from the list are
            // not its children and stay.
            engine::Destroy(root);
        }
    }
    slot.reset();
    InitializedFlag() = false;
}

void VoKWPool::Initialize() {
    // Set before the work, so that a call to Instance() made during it does not start a second
    // Initialize.
    InitializedFlag() = true;
    for (const std::string& name : tessels) {
        engine::GameObject* mold = engine::Templates::Contains(name) ? engine::Templates::Get(name) : nullptr;
        if (mold == nullptr) {
            // One unknown name does not stop the others from being set up.
            engine::Log::Warning("VoKWPool : template [" + name + "] of the list is not registered");
            continue;
        }
        const std::string key = Lower(mold->name());
        molds[key] = mold;
        pools[key]; // an empty list
    }
    ZendaCoroutine* host = ZendaCoroutine::Instance();
    // The host is remembered because ResetInstance needs it to stop the routine.
    passHost_ = host;
    pass_ = host->StartCoroutine(RecyclePass());
}

engine::Routine VoKWPool::RecyclePass() {
    while (true) {
        // An abandoned instance becomes reusable when this pass next resumes, not inside the
        // Abandon call, so code still running there cannot see it handed out again.
        co_await engine::NextFrame();
        while (!prepareQueue.empty()) {
            engine::Ref<KWRecycler> recycler = std::move(prepareQueue.front());
            prepareQueue.pop_front();
            // An instance may have been destroyed while it waited in the queue.
            if (KWRecycler* live = recycler.Get()) {
                live->State = RECYCLE_STATE::PREPARED;
            }
        }
    }
}

std::string VoKWPool::FolderName(std::string_view name) const {
    return tesselPath.empty() ? std::string(name) : tesselPath + "/" + std::string(name);
}

engine::GameObject* VoKWPool::MoldRoot() {
    if (!moldRoot_) {
        engine::GameObject* root = engine::GameObject::Create(kMoldRootName);
        root->SetActive(false); // nothing kept here wakes, and finds do not see it
        engine::DontDestroyOnLoad(root);
        moldRoot_ = root;
    }
    return moldRoot_.Get();
}

engine::GameObject* VoKWPool::EnsureMold(const std::string& key) {
    auto known = molds.find(key);
    if (known != molds.end()) {
        if (engine::GameObject* mold = known->second.Get()) {
            return mold;
        }
        molds.erase(known); // destroyed: look again
    }
    const std::string resource = FolderName(key);
    if (!engine::Templates::Contains(resource)) {
        return nullptr;
    }
    engine::GameObject* mold = engine::Templates::Instantiate(resource, MoldRoot()->transform());
    if (mold == nullptr) {
        return nullptr;
    }
    mold->SetActive(false);
    mold->SetName(key);
    molds[key] = mold;
    // Indexing creates the empty list if there is none, and keeps the existing instances when a
    // destroyed mold is being replaced.
    pools[key];
    return mold;
}

// Takes the first prepared instance, or clones the mold and adds the copy to the list when none is
// free. There is no upper limit, so a list grows to the largest number in use at once.
engine::GameObject* VoKWPool::GetItem(std::string_view itemName, engine::Transform* parent) {
    VoKWPool& pool = Instance();
    const std::string key = Lower(itemName);
    engine::GameObject* mold = pool.EnsureMold(key);
    if (mold == nullptr) {
        engine::Log::Error("VoKWPool : no template for item [" + std::string(itemName) + "]");
        return nullptr;
    }
    std::vector<engine::Ref<KWRecycler>>& list = pool.pools[key];
    DropDestroyed(list);
    KWRecycler* recycler = nullptr;
    for (const engine::Ref<KWRecycler>& candidate : list) {
        if (candidate->IsPrepared()) {
            recycler = candidate.Get();
            break;
        }
    }
    if (recycler == nullptr) {
        // Checked on the mold before cloning, so a failure leaves no stray copy in the scene and
        // the recycler used below is not null.
        if (mold->GetComponent<KWRecycler>() == nullptr) {
            engine::Log::Error("VoKWPool : the template of item [" + std::string(itemName) + "] has no KWRecycler");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(mold);
        copy->SetName(std::string(itemName));
        recycler = copy->GetComponent<KWRecycler>();
        list.emplace_back(recycler);
    }
    engine::GameObject* object = recycler->gameObject();
    // Without a parent argument, a reused object stays under whatever parent it had before.
    if (parent != nullptr) {
        object->transform()->SetParent(parent, true);
    }
    recycler->Reset();
    // Written after Reset, so OCCUPIED stands whatever state Reset leaves.
    recycler->State = RECYCLE_STATE::OCCUPIED;
    return object;
}

void VoKWPool::Abandon(engine::GameObject* object) {
    KWRecycler* recycler = object != nullptr ? object->GetComponent<KWRecycler>() : nullptr;
    if (recycler == nullptr) {
        engine::Log::Warning("VoKWPool : Abandon of an object that is not pooled - " +
                             (object != nullptr ? object->name() : std::string("null")));
        return;
    }
    VoKWPool& pool = Instance();
    // Marked and queued before Release runs, so the instance is already out of the OCCUPIED state
    // while its release code executes.
    recycler->State = RECYCLE_STATE::ABANDONED;
    pool.prepareQueue.emplace_back(recycler);
    recycler->Release();
}

bool VoKWPool::Contains(std::string_view itemName) {
    VoKWPool& pool = Instance();
    auto it = pool.molds.find(Lower(itemName));
    // Knows only molds already set up and still alive. It does not try the folder, so it can
    // answer false for an item that GetItem would still find there.
    return it != pool.molds.end() && it->second;
}

void VoKWPool::WarmUpItem(std::string_view itemName, int count) {
    VoKWPool& pool = Instance();
    const std::string key = Lower(itemName);
    engine::GameObject* mold = pool.EnsureMold(key);
    if (mold == nullptr) {
        engine::Log::Error("VoKWPool : no template for item [" + std::string(itemName) + "]");
        return;
    }
    if (mold->GetComponent<KWRecycler>() == nullptr) {
        engine::Log::Error("VoKWPool : the template of item [" + std::string(itemName) + "] has no KWRecycler");
        return;
    }
    std::vector<engine::Ref<KWRecycler>>& list = pool.pools[key];
    DropDestroyed(list);
    // The count is a target for the whole list, including instances in use, not a number to add.
    // With 2 live instances and a count of 5, three are made, with the suffixes _2, _3 and _4; a
    // count of 2 or less makes none.
    for (int i = static_cast<int>(list.size()); i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(mold);
        copy->SetName(std::string(itemName) + "_" + std::to_string(i));
        KWRecycler* recycler = copy->GetComponent<KWRecycler>();
        recycler->Release();
        list.emplace_back(recycler);
    }
}

void VoKWPool::CollectUsing(std::vector<engine::Ref<KWRecycler>>& list, std::vector<engine::GameObject*>& out) {
    DropDestroyed(list);
    for (const engine::Ref<KWRecycler>& recycler : list) {
        // Counts whatever is not prepared, so an abandoned instance still waiting for RecyclePass
        // is included, although IsOccupied answers false for it.
        if (!recycler->IsPrepared()) {
            out.push_back(recycler->gameObject());
        }
    }
}

std::vector<engine::GameObject*> VoKWPool::GetUsingItems() {
    VoKWPool& pool = Instance();
    std::vector<engine::GameObject*> out;
    for (auto& [key, list] : pool.pools) {
        pool.CollectUsing(list, out);
    }
    return out;
}

std::vector<engine::GameObject*> VoKWPool::GetUsingItems(std::string_view itemName) {
    VoKWPool& pool = Instance();
    std::vector<engine::GameObject*> out;
    const std::string key = Lower(itemName);
    // Looked up with find first, since indexing pools with an unknown name would add an empty list
    // for it.
    if (pool.molds.find(key) != pool.molds.end()) {
        pool.CollectUsing(pool.pools[key], out);
    }
    return out;
}

bool VoKWPool::IsOccupied(engine::GameObject* object) {
    const KWRecycler* recycler = object != nullptr ? object->GetComponent<KWRecycler>() : nullptr;
    if (recycler == nullptr) {
        engine::Log::Error("Can't manage Vantle - " + (object != nullptr ? object->name() : std::string("null")));
        return false;
    }
    return recycler->State == RECYCLE_STATE::OCCUPIED;
}

void VoKWPool::ClearPool() {
    VoKWPool& pool = Instance();
    for (auto& [key, list] : pool.pools) {
        for (const engine::Ref<KWRecycler>& recycler : list) {
            if (KWRecycler* live = recycler.Get()) {
                engine::Destroy(live->gameObject());
            }
        }
        // Only the instances go: the keys and the molds remain, so GetItem can clone again
        // straight away.
        list.clear();
    }
    // The queued entries refer to pooled instances, so they have no further use once those are
    // destroyed.
    pool.prepareQueue.clear();
}

void VoKWPool::Clear() {
    ClearPool();
    VoKWPool& pool = Instance();
    // Read directly instead of through MoldRoot(), which would create a root just to clear it.
    engine::GameObject* root = pool.moldRoot_.Get();
    for (auto& [key, mold] : pool.molds) {
        // Templates of the list belong to the template store; only the folder templates' copies are ours.
        if (engine::GameObject* live = mold.Get();
            live != nullptr && root != nullptr && live->transform()->parent() == root->transform()) {
            engine::Destroy(live);
        }
    }
    // The initialized flag stays set, so Initialize does not run again for the list; later
    // requests look for their molds in the template folder.
    pool.molds.clear();
    pool.pools.clear();
}

engine::GameObject* VoKWPool::GetMold(std::string_view itemName) {
    VoKWPool& pool = Instance();
    const std::string key = Lower(itemName);
    auto known = pool.molds.find(key);
    if (known != pool.molds.end() && known->second) {
        return known->second.Get();
    }
    const std::string resource = pool.FolderName(itemName);
    engine::GameObject* mold = engine::Templates::Contains(resource) ? engine::Templates::Get(resource) : nullptr;
    if (mold == nullptr) {
        return nullptr;
    }
    // Records the registered template itself, where EnsureMold makes a copy under the mold root.
    // Clear therefore forgets this one without destroying it, and changes made to the returned
    // object reach the template.
    pool.molds[key] = mold;
    pool.pools[key];
    return mold;
}
