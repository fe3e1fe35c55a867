#pragma once
// The pool of scene objects the game makes and drops all the time (tile views, score texts, effects, list
// cells...): given-back objects are kept and handed out again instead of being destroyed. It is the settings asset
// "KWPoolSetting", loaded by name, which knows per item name (compared without regard to case) a template and the
// instances made from it so far, in creation order.
//
// Asset (JSON, read with the engine's JSON utility):
//     {"tessels": ["TileUI"], "tesselPath": "Pool"}
// `tessels` names registered templates (engine::Templates), each keyed by its root object's name in lower case;
// a template not listed is looked up on request as the template "<tesselPath>/<item name in lower case>"
// ("<item name>" alone when the folder is empty). Every template's root carries a KWRecycler.
//
// An object given back (Abandon) becomes free at the next recycling pass, which runs once per frame on the
// persistent ZendaCoroutine in the routine phase, after the per-frame callbacks: an object given back in a
// per-frame callback is free later in the same frame, one given back from a later phase (a tween, a late update)
// in the next. Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/JsonUtility.h"
#include "foundation/KWRecycler.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class VoKWPool {
public:
    static constexpr const char* kAssetName = "KWPoolSetting";
    // The hidden, inactive, persistent root under which templates found by folder are kept.
    static constexpr const char* kMoldRootName = "+KWPool";

    // Members of the asset.
    std::vector<std::string> tessels;
    std::string tesselPath;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("tessels", &VoKWPool::tessels),
                               engine::JsonMember("tesselPath", &VoKWPool::tesselPath));
    }

    // The asset "KWPoolSetting" (an empty settings object, logged, when it is missing); on first access it is
    // initialised: the listed templates are keyed and the recycling pass starts.
    static VoKWPool& Instance();
    // Stops the recycling pass, destroys the folder templates' root and drops the instance; for tests.
    static void ResetInstance();
    static bool initialized();

    // A free instance of the item (the first in creation order), or a new copy of its template named exactly as
    // the caller wrote the item name; put under `parent` (keeping its world placement) when one is given, then
    // activated and OCCUPIED. Null (logged) when no template is known for the name.
    static engine::GameObject* GetItem(std::string_view itemName, engine::Transform* parent = nullptr);
    // GetItem, then the object's component T: null when it has none, though the object is handed out all the same.
    template <class T> static T* GetItem(std::string_view itemName, engine::Transform* parent = nullptr) {
        engine::GameObject* object = GetItem(itemName, parent);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Gives an object back: ABANDONED, queued for the next pass, deactivated. Not checked against where it came
    // from; a second release queues it again and it becomes free once. An object without a KWRecycler is not
    // pooled: a warning, nothing else.
    static void Abandon(engine::GameObject* object);
    // Whether a template is known for the name (without looking in the folder).
    static bool Contains(std::string_view itemName);

    // Library operations the game does not call yet.
    // Makes instances until the item has `count`, named item name + "_" + their index, released and keeping the
    // template's state (a PREPARED template gives free ones).
    static void WarmUpItem(std::string_view itemName, int count);
    // The objects not free (in use, or given back and not yet recycled): of every pool, or of the named one.
    static std::vector<engine::GameObject*> GetUsingItems();
    static std::vector<engine::GameObject*> GetUsingItems(std::string_view itemName);
    // OCCUPIED; an object without a KWRecycler logs "Can't manage Vantle - " + its name and answers false.
    static bool IsOccupied(engine::GameObject* object);
    // Destroys every instance and empties the lists; templates and keys stay.
    static void ClearPool();
    // ClearPool, then forgets every key and template (the folder templates' copies are destroyed).
    static void Clear();
    // The template of the name; when none is known, the template "<tesselPath>/<item name as written>" itself
    // (not a copy) is kept under the lower-case key. Null when there is none.
    static engine::GameObject* GetMold(std::string_view itemName);

    // Lower-case item name to its template.
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> molds;
    // Lower-case item name to every instance made for it, in creation order. Destroyed instances are dropped.
    std::map<std::string, std::vector<engine::Ref<KWRecycler>>, std::less<>> pools;
    // Given-back recyclers waiting for the recycling pass, oldest first.
    std::deque<engine::Ref<KWRecycler>> prepareQueue;

private:
    static std::unique_ptr<VoKWPool>& Slot();
    static bool& InitializedFlag();

    void Initialize();
    engine::Routine RecyclePass();
    // The live template of the key, looked up in the folder when missing (or destroyed); null when none.
    engine::GameObject* EnsureMold(const std::string& key);
    std::string FolderName(std::string_view name) const;
    engine::GameObject* MoldRoot();
    void CollectUsing(std::vector<engine::Ref<KWRecycler>>& list, std::vector<engine::GameObject*>& out);

    engine::Ref<engine::GameObject> moldRoot_;
    engine::Ref<engine::Behaviour> passHost_;
    engine::Coroutine pass_;
};
