#pragma once
// Stateless helpers over scene objects, transforms, renderers, animations and texts. Missing objects and
// components give neutral answers (null, an empty list, the empty text, 0, nothing done); lookups log only when
// asked to. Main thread only, like every access to scene objects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/log/Log.h"
#include "engine/text/DateTime.h"
#include "foundation/VoMiniJSON.h"

namespace engine {
class Camera;
class ParticleSystem;
} // namespace engine

class ZendaHelper {
public:
    ZendaHelper() = default;

    // Gives a list a named member for the engine's JSON utility, which reads and writes only objects.
    template <typename T> using Pack = VoMiniJSON::Pack<T>;

    // ---- transforms and parenting ----
    // Local position zero; local Euler angles zero unless `selfRotation`; local scale one unless `selfScale`.
    static void ResetTransform(engine::Transform* transform, bool selfRotation, bool selfScale);
    // Makes `child` a child of `parent` (keeping its local values), then ResetTransform with the two flags.
    static void SetChild(engine::GameObject* child, engine::GameObject* parent, bool selfRotation, bool selfScale);
    static void SetChild(engine::Transform* child, engine::Transform* parent, bool selfRotation, bool selfScale);
    // Destroys the object of every direct child; a missing transform does nothing.
    static void DestoryAllChild(engine::Transform* transform);

    // ---- child lookups ----
    // The first object, the given one first and then its descendants depth-first, whose name contains `name`;
    // inactive ones (and what lies below them) are searched only with `includeInActiveChild`.
    static engine::GameObject* GetChildByName(engine::GameObject* obj, std::string_view name,
                                              bool includeInActiveChild = true);
    // Every descendant transform, inactive ones included, depth-first, without the object's own; a missing
    // object warns "parentObj 为null" and answers an empty list.
    static std::vector<engine::Transform*> GetAllChildExcludeSelf(engine::GameObject* parentObj);
    // The objects of the direct children whose own active flag is set, in child order.
    static std::vector<engine::GameObject*> GetActiveChilds(engine::Transform* transform);
    // The T on the descendant at the relative path `uri` ("a/b") below `start`; null when the path or the
    // component is missing. A missing path logs "Get Child Error: " + uri when `isLog`.
    template <class T> static T* GetChildComponent(std::string_view uri, engine::Transform* start, bool isLog) {
        if (start == nullptr) {
            return nullptr;
        }
        engine::Transform* found = start->Find(uri);
        if (found == nullptr) {
            if (isLog) {
                engine::Log::Error("Get Child Error: " + std::string(uri));
            }
            return nullptr;
        }
        return found->gameObject()->GetComponent<T>();
    }
    template <class T> static T* GetChildComponent(engine::Transform* start, std::string_view uri, bool isLog) {
        return GetChildComponent<T>(uri, start, isLog);
    }
    // The object at the relative path `uri` below `start`, as GetChildComponent finds it.
    static engine::GameObject* GetChildVantle(std::string_view uri, engine::Transform* start, bool isLog);
    // The first descendant named exactly `name`, each child tested before its own subtree, children in order.
    static engine::GameObject* DFSFindObject(engine::Transform* transform, std::string_view name);
    // DFSFindObject; a miss logs "Find Vantle Error: " + name when `isLog`.
    static engine::GameObject* GetVantle(std::string_view name, engine::Transform* start, bool isLog);
    // "/" + own name, then "/" + each ancestor's name up to the root: c under b under a gives "/c/b/a".
    static std::string GetRootPathName(engine::Transform* transform);
    // The object's first behaviour; when it has none, adds a `TDefault` (the page framework passes its empty
    // behaviour) and answers that. Null for a missing object.
    template <class TDefault> static engine::Behaviour* GetTTUIVex(engine::GameObject* obj) {
        if (obj == nullptr) {
            return nullptr;
        }
        if (engine::Behaviour* first = obj->GetFirstBehaviour()) {
            return first;
        }
        return obj->AddComponent<TDefault>();
    }

    // ---- render state, layers and physics switches ----
    // The layer of the object and all its descendants.
    static void SetLayer(engine::GameObject* obj, int layer);
    // The enabled flag of every renderer on the object and its descendants (inactive ones included); objects
    // without a renderer are passed over.
    static void setVantleRenderState(engine::GameObject* obj, bool state);
    // The render queue of each mesh renderer's own material on the object and its descendants, inactive included.
    static void SetAllChildsRenderQueue(engine::GameObject* obj, int renderQueue);
    // The colour of the shared material of every mesh renderer on the object and its active descendants.
    static void SetVantleColor(engine::GameObject* obj, engine::Color color);
    // The shader (found by name) of the shared material of every mesh renderer on the object and its active
    // descendants; an unknown name changes nothing.
    static void SetShader(engine::GameObject* obj, std::string_view shaderName);
    // Linear scene fog in the colour, density 0.02, from 35 to 100.
    static void ShowFog(engine::Color color);
    // Linear black scene fog, density 0.02, from 15 to 60.
    static void showDarkFog();
    // The enabled flag of every box collider on the object and its descendants, inactive ones included.
    static void SetVantleCollider(engine::GameObject* obj, bool enable);
    // The kinematic flag of every rigid body on the object and its active descendants.
    static void SetRigidbody(engine::GameObject* obj, bool isKinematic);
    // Multiplies the force of a constant force on the particle system's object by `scale`.
    static void SetParticleSystemScale(engine::ParticleSystem* particleSystem, float scale);
    // Puts the model under `parent` at local zero with the world Euler angles, scaled so that one unit of `scale`
    // is one screen pixel of the camera. Nothing without a camera or a model.
    static void Show3DModel(engine::GameObject*& model, engine::Camera* camera, engine::Transform* parent,
                            engine::Vector3 scale, engine::Vector3 eulerAngles);

    // ---- animation ----
    // The name of the clip the object's animation component plays; "" when none.
    static std::string GetCurrentPlayingAnimationClip(engine::GameObject* obj);
    // The length of the named clip of the object's animation component; 0 when anything is missing.
    static float GetgAnimationClipLength(engine::GameObject* obj, std::string_view animName);

    // ---- numbers, texts and dates ----
    // 999 -> "999", 1234 -> "1,234", 1234567 -> "1,234,567".
    static std::string GetFormatScoreNum(int num);
    // 999 -> "999", 1000 -> "1.0K", 12345 -> "12.3K".
    static std::string GetFormatNumWithK(int num);
    // 999 -> "999", 999999 -> "999K", 1500000 -> "1M", 1000000000 -> "1B"; negatives as plain digits.
    static std::string GetFormatGameNum(std::int64_t num);
    // 7 -> "007", 42 -> "042", 100 -> "100".
    static std::string GetMoreTenFormatStr(int num);
    // The decimal integer in the text (white space around it and a sign allowed); 0 when it is not one.
    static int StringToInt(std::string_view str);
    // Three numbers split at any of the separator characters and trimmed, as x, y and z. An empty text logs
    // "str null", a count other than three "str length not 3"; both answer zero. A part that is not a number
    // reads as 0, logged.
    static engine::Vector3 StringToVector3(std::string_view str, std::string_view separators);
    // Every UTF-16 unit of the text as "/u" and its lower-case hexadecimal value: "AB" -> "/u41/u42".
    static std::string GBKToUnicode(std::string_view str);
    // The reverse: "/u41/u42" -> "AB". Every "/" is dropped and the rest split at "u"; each part after the first
    // is one UTF-16 unit in hexadecimal (low 16 bits). A part that is not hexadecimal ends the conversion: the
    // units decoded so far are answered and the fault is logged.
    static std::string UnicodeToGBK(std::string_view str);
    // "file:///" on Windows, "file://" elsewhere.
    static std::string GetFileProtocol();
    // Whole days between the two, order free (36 hours gives 1).
    static int GetNumberDaysBetween(const engine::DateTime& a, const engine::DateTime& b);
    // The engine's shared generator from `min` to `max`, both included, for any pair of ints; reversed bounds
    // answer `min` without drawing.
    static int RandomIntInclude(int min, int max);
    // A random pronounceable surname, upper-case first, from a generator made for the call.
    static std::string GenerateSurname();

    // ---- the engine's JSON utility, lists travelling bare ----
    template <typename T> static std::string ToJson(const T& obj) { return VoMiniJSON::ToJson(obj); }
    template <typename T> static engine::JsonResult<std::optional<T>> FromJson(std::string_view json) {
        return VoMiniJSON::FromJson<T>(json);
    }
};
