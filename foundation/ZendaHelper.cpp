/*
 * Scene and text utilities that act on whatever objects the caller passes in. Tree-wide work takes
 * one of two routes: the local Walk template, which hands each transform to a visitor that can
 * stop the search, or the engine's component queries, whose boolean argument decides whether
 * inactive objects count. Parsing goes through Trim, SplitAt and std::from_chars, and a number is
 * accepted only when the whole trimmed text was consumed. Nothing is remembered between calls
 * except the syllable tables of the surname generator, so methods can be called in any order; fog,
 * shared materials and the engine's random generator are the state reached outside the arguments.
 */
#include "foundation/ZendaHelper.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/anim/ConstantForce2D.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/storage/Utf8.h"
#include "foundation/AppConfig.h"

namespace {

// Pre-order over the object and its descendants; inactive subtrees only when asked.
template <class Visit> bool Walk(engine::Transform* t, bool includeInactive, const Visit& visit) {
    // Tests the hierarchy flag, not the object's own: if the starting object lies below an
    // inactive parent, the whole walk ends here without a visit.
    if (!includeInactive && !t->gameObject()->activeInHierarchy()) {
        return false;
    }
    // True from the visitor means "stop". It is passed up through every level of the recursion, so
    // no further sibling or subtree is visited; a visitor that wants the whole tree returns false
    // each time.
    if (visit(t)) {
        return true;
    }
    for (int i = 0; i < t->childCount(); ++i) {
        if (Walk(t->GetChild(i), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

// The result is a view into the caller's text, so it lives only as long as that text. All-blank
// input gives an empty view, which the number parsers check for separately.
std::string_view Trim(std::string_view s) {
    const char* space = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    // Cannot be npos here, because the first search already found a character that is not white
    // space.
    const auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

// A comma goes before digit i when the number of digits still to come, n - i, is a multiple of
// three. For 1234567, n is 7, so commas land at i = 1 and i = 4: "1,234,567". The i > 0 test
// prevents a leading comma for lengths such as 6. The sign is added last so that it never counts
// as a digit.
std::string Grouped(std::int64_t num) {
    std::string digits = std::to_string(num < 0 ? -num : num);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return num < 0 ? "-" + out : out;
}

// There is one more part than there are separators, and empty parts are kept: "a,,b" gives "a", ""
// and "b", and an empty text gives one empty part. The parts are views into `text`, which must
// outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // After a trailing separator, start equals text.size(); find then misses and substr yields
        // the final empty part.
        start = at + 1;
    }
}

} // namespace

// ---- transforms and parenting ----

void ZendaHelper::ResetTransform(engine::Transform* transform, bool selfRotation, bool selfScale) {
    if (transform == nullptr) {
        return;
    }
    transform->SetLocalPosition(engine::Vector3::zero());
    if (!selfRotation) {
        transform->SetLocalEulerAngles(engine::Vector3::zero());
    }
    if (!selfScale) {
        transform->SetLocalScale(engine::Vector3::one());
    }
}

void ZendaHelper::SetChild(engine::GameObject* child, engine::GameObject* parent, bool selfRotation, bool selfScale) {
    if (child == nullptr) {
        return;
    }
    // A null parent is not an error here: it is passed on as a null transform, while a null child
    // ends the call.
    SetChild(child->transform(), parent != nullptr ? parent->transform() : nullptr, selfRotation, selfScale);
}

void ZendaHelper::SetChild(engine::Transform* child, engine::Transform* parent, bool selfRotation, bool selfScale) {
    if (child == nullptr) {
        return;
    }
    // With false the child keeps its local values instead of its place in the world. The reset
    // that follows relies on this: a rotation or scale kept by the flags is the child's old local
    // one, now relative to the new parent.
    child->SetParent(parent, false);
    ResetTransform(child, selfRotation, selfScale);
}

void ZendaHelper::DestoryAllChild(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    // Gathered first: a destroyed child may leave the list at once.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform->childCount(); ++i) {
        children.push_back(transform->GetChild(i)->gameObject());
    }
    for (engine::GameObject* child : children) {
        engine::Destroy(child);
    }
}

// ---- child lookups ----

engine::GameObject* ZendaHelper::GetChildByName(engine::GameObject* obj, std::string_view name,
                                                bool includeInActiveChild) {
    if (obj == nullptr) {
        return nullptr;
    }
    engine::GameObject* found = nullptr;
    // The walk is pre-order, so the given object itself can be the answer. The match is a
    // substring test: "Btn" also finds "BtnClose", and an empty name matches the first object
    // visited.
    Walk(obj->transform(), includeInActiveChild, [&](engine::Transform* t) {
        if (t->gameObject()->name().find(name) != std::string::npos) {
            found = t->gameObject();
            return true;
        }
        return false;
    });
    return found;
}

std::vector<engine::Transform*> ZendaHelper::GetAllChildExcludeSelf(engine::GameObject* parentObj) {
    std::vector<engine::Transform*> all;
    if (parentObj == nullptr) {
        AppConfig::LogWarning("parentObj 为null");
        return all;
    }
    engine::Transform* self = parentObj->transform();
    Walk(self, true, [&](engine::Transform* t) {
        // The walk begins with the starting transform, so it has to be filtered out by pointer.
        if (t != self) {
            all.push_back(t);
        }
        return false;
    });
    return all;
}

std::vector<engine::GameObject*> ZendaHelper::GetActiveChilds(engine::Transform* transform) {
    std::vector<engine::GameObject*> active;
    if (transform == nullptr) {
        return active;
    }
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->gameObject();
        // Looks at the child's own flag, so children of an inactive parent are still listed if
        // they are switched on themselves.
        if (child->activeSelf()) {
            active.push_back(child);
        }
    }
    return active;
}

engine::GameObject* ZendaHelper::GetChildVantle(std::string_view uri, engine::Transform* start, bool isLog) {
    // Asking for the Transform component reuses the path lookup and its logging. A null `start`
    // gives null without a log, even with `isLog`.
    engine::Transform* found = GetChildComponent<engine::Transform>(uri, start, isLog);
    return found != nullptr ? found->gameObject() : nullptr;
}

engine::GameObject* ZendaHelper::DFSFindObject(engine::Transform* transform, std::string_view name) {
    if (transform == nullptr) {
        return nullptr;
    }
    engine::Transform* found = transform->FindInDescendants(name);
    return found != nullptr ? found->gameObject() : nullptr;
}

engine::GameObject* ZendaHelper::GetVantle(std::string_view name, engine::Transform* start, bool isLog) {
    engine::GameObject* found = DFSFindObject(start, name);
    // A null `start` also counts as a miss and is logged when asked for, unlike in GetChildVantle.
    if (found == nullptr && isLog) {
        engine::Log::Error("Find Vantle Error: " + std::string(name));
    }
    return found;
}

std::string ZendaHelper::GetRootPathName(engine::Transform* transform) {
    std::string path;
    // Climbs from the object to the root, so the names come out leaf first; the text is not a path
    // that can be handed to a lookup from the root.
    for (engine::Transform* t = transform; t != nullptr; t = t->parent()) {
        path += "/" + t->gameObject()->name();
    }
    return path;
}

// ---- render state, layers and physics switches ----

void ZendaHelper::SetLayer(engine::GameObject* obj, int layer) {
    if (obj == nullptr) {
        return;
    }
    // Inactive objects are included, so parts switched on later already have the layer.
    Walk(obj->transform(), true, [layer](engine::Transform* t) {
        t->gameObject()->SetLayer(layer);
        return false;
    });
}

void ZendaHelper::setVantleRenderState(engine::GameObject* obj, bool state) {
    if (obj == nullptr) {
        return;
    }
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(true)) {
        r->SetEnabled(state);
    }
}

void ZendaHelper::SetAllChildsRenderQueue(engine::GameObject* obj, int renderQueue) {
    if (obj == nullptr) {
        return;
    }
    for (engine::MeshRenderer* r : obj->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Writes to the renderer's own material, whereas SetVantleColor and SetShader write to the
        // shared one and so affect every renderer using it.
        r->material()->SetRenderQueue(renderQueue);
    }
}

void ZendaHelper::SetVantleColor(engine::GameObject* obj, engine::Color color) {
    if (obj == nullptr) {
        return;
    }
    // The object's own renderer counts even when the object is inactive; its descendants only when active.
    std::vector<engine::MeshRenderer*> renderers = obj->GetComponents<engine::MeshRenderer>();
    // An active object's own renderer can be listed twice this way. That is harmless, since
    // setting the same colour again changes nothing.
    for (engine::MeshRenderer* r : obj->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        renderers.push_back(r);
    }
    for (engine::MeshRenderer* r : renderers) {
        if (r->sharedMaterial()) {
            r->sharedMaterial()->SetColor(color);
        }
    }
}

void ZendaHelper::SetShader(engine::GameObject* obj, std::string_view shaderName) {
    if (obj == nullptr) {
        return;
    }
    // Looked up once, before any material is touched, so an unknown name cannot leave the tree
    // half changed.
    const engine::Shader* shader = engine::Shader::Find(shaderName);
    if (shader == nullptr) {
        return;
    }
    for (engine::MeshRenderer* r : obj->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (r->sharedMaterial()) {
            r->sharedMaterial()->SetShader(shader);
        }
    }
}

namespace {
// The fog settings belong to the scene rather than to an object. Each call writes all six values,
// so ShowFog and showDarkFog fully replace one another.
void LinearFog(engine::Color color, float start, float end) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(color);
    engine::RenderSettings::SetFogDensity(0.02f);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(start);
    engine::RenderSettings::SetFogEndDistance(end);
}
} // namespace

void ZendaHelper::ShowFog(engine::Color color) {
    LinearFog(color, 35.0f, 100.0f);
}

void ZendaHelper::showDarkFog() {
    LinearFog(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 15.0f, 60.0f);
}

void ZendaHelper::SetVantleCollider(engine::GameObject* obj, bool enable) {
    if (obj == nullptr) {
        return;
    }
    for (engine::BoxCollider* c : obj->GetComponentsInChildren<engine::BoxCollider>(true)) {
        c->SetEnabled(enable);
    }
}

void ZendaHelper::SetRigidbody(engine::GameObject* obj, bool isKinematic) {
    if (obj == nullptr) {
        return;
    }
    for (engine::Rigidbody2D* body : obj->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
        body->SetIsKinematic(isKinematic);
    }
}

void ZendaHelper::SetParticleSystemScale(engine::ParticleSystem* particleSystem, float scale) {
    if (particleSystem == nullptr) {
        return;
    }
    if (auto* force = particleSystem->GetComponent<engine::ConstantForce2D>()) {
        // Scales the current force, not a remembered original, so calls accumulate: 2 and then 3
        // leaves six times the first force.
        force->SetForce(force->force() * scale);
    }
}

void ZendaHelper::Show3DModel(engine::GameObject*& model, engine::Camera* camera, engine::Transform* parent,
                              engine::Vector3 scale, engine::Vector3 eulerAngles) {
    if (camera == nullptr || model == nullptr) {
        return;
    }
    engine::Transform* t = model->transform();
    t->SetParent(parent, false);
    // These are world angles, so they are set after the parenting; set earlier, they would be
    // carried along as local values and turn with the parent.
    t->SetEulerAngles(eulerAngles);
    // The orthographic size is half the height of the view in world units, so this is the world
    // height of one pixel. With size 5 and 1000 pixels it is 10 / 1000 = 0.01, and a `scale` of
    // 200 becomes a local scale of 2. The parent's own scale still multiplies that.
    const float pixel = 2.0f * camera->orthographicSize() / camera->pixelHeight();
    t->SetLocalScale(scale * pixel);
    t->SetLocalPosition(engine::Vector3::zero());
}

// ---- animation ----

std::string ZendaHelper::GetCurrentPlayingAnimationClip(engine::GameObject* obj) {
    if (obj == nullptr) {
        return {};
    }
    auto* animation = obj->GetComponent<engine::Animation>();
    return animation != nullptr ? animation->playingClipName() : std::string();
}

float ZendaHelper::GetgAnimationClipLength(engine::GameObject* obj, std::string_view animName) {
    if (obj == nullptr) {
        return 0.0f;
    }
    auto* animation = obj->GetComponent<engine::Animation>();
    return animation != nullptr ? animation->ClipLength(animName) : 0.0f;
}

// ---- numbers, texts and dates ----

std::string ZendaHelper::GetFormatScoreNum(int num) {
    // Everything below 1000 skips the grouping, negatives included: -5000 stays "-5000".
    return num < 1000 ? std::to_string(num) : Grouped(num);
}

std::string ZendaHelper::GetFormatNumWithK(int num) {
    if (num <= 999) {
        return std::to_string(num);
    }
    char buffer[32];
    // Rounds to one decimal rather than cutting off: 1999 gives "2.0K" and 999999 gives "1000.0K",
    // as there is no larger unit here.
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(static_cast<float>(num) / 1000.0f));
    return std::string(buffer) + "K";
}

// Integer division cuts off the remainder, so 1999999 reads "1M". B is the largest unit, and
// bigger values just gain digits: 5000000000000 gives "5000B".
std::string ZendaHelper::GetFormatGameNum(std::int64_t num) {
    if (num < 1000) {
        return std::to_string(num);
    }
    if (num < 1000000) {
        return std::to_string(num / 1000) + "K";
    }
    if (num < 1000000000) {
        return std::to_string(num / 1000000) + "M";
    }
    return std::to_string(num / 1000000000) + "B";
}

std::string ZendaHelper::GetMoreTenFormatStr(int num) {
    if (num <= 9) {
        return "00" + std::to_string(num);
    }
    if (num <= 99) {
        return "0" + std::to_string(num);
    }
    return std::to_string(num);
}

int ZendaHelper::StringToInt(std::string_view str) {
    std::string_view text = Trim(str);
    // std::from_chars does not accept a leading plus, so it is removed by hand. The check for a
    // following minus is needed because "+-5" would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return 0;
        }
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing characters, as in "12a", and the error code also covers values
    // outside the int range, such as "3000000000". Callers cannot tell these failures from a
    // genuine 0.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

engine::Vector3 ZendaHelper::StringToVector3(std::string_view str, std::string_view separators) {
    if (str.empty()) {
        engine::Log::Error("str null");
        return engine::Vector3::zero();
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is closed as well; the size
    // test comes first, so str[i] is not read there. Neighbouring separators produce empty parts:
    // "1, 2, 3" split at both comma and space gives five parts and is refused.
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || separators.find(str[i]) != std::string_view::npos) {
            parts.push_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() != 3) {
        engine::Log::Error("str length not 3");
        return engine::Vector3::zero();
    }
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        std::string_view part = Trim(parts[static_cast<std::size_t>(i)]);
        if (!part.empty() && part.front() == '+') {
            part.remove_prefix(1);
        }
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), xyz[i]);
        if (ec != std::errc() || end != part.data() + part.size() || part.empty()) {
            engine::Log::Error("str part not a number: " + std::string(parts[static_cast<std::size_t>(i)]));
            // The parser may already have stored a leading number, 1.5 for "1.5x", so the value is
            // cleared. The other components survive: "1,x,3" split at commas gives (1, 0, 3).
            xyz[i] = 0.0f;
        }
    }
    return {xyz[0], xyz[1], xyz[2]};
}

std::string ZendaHelper::GBKToUnicode(std::string_view str) {
    std::string out;
    char buffer[16];
    // Values are not padded to four digits. UnicodeToGBK can still separate them, because "u" is
    // not a hexadecimal digit.
    auto unit = [&](unsigned value) {
        std::snprintf(buffer, sizeof buffer, "/u%x", value);
        out += buffer;
    };
    for (std::size_t pos = 0; pos < str.size();) {
        // Next moves `pos` past the character it decodes, which is why the loop header has no
        // increment.
        const char32_t cp = engine::Utf8::Next(str, pos);
        if (cp >= 0x10000) {
            // Code points above 0xFFFF need two UTF-16 units, each carrying ten bits of the
            // offset. For U+1F600 the offset is 0xF600: the high bits 0x3D give d83d and the low
            // bits 0x200 give de00, written "/ud83d/ude00".
            const char32_t v = cp - 0x10000;
            unit(static_cast<unsigned>(0xD800 + (v >> 10)));
            unit(static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            unit(static_cast<unsigned>(cp));
        }
    }
    return out;
}

std::string ZendaHelper::UnicodeToGBK(std::string_view str) {
    std::string text;
    for (char c : str) {
        if (c != '/') {
            text.push_back(c);
        }
    }
    std::vector<char16_t> units;
    const std::vector<std::string_view> parts = SplitAt(text, 'u');
    // Starts at 1 because whatever stands before the first "u" is not a unit. A text without any
    // "u" therefore gives an empty result and no log.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view hex = Trim(parts[i]);
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size()) {
            engine::Log::Error("UnicodeToGBK: \"" + std::string(parts[i]) + "\" is not a hexadecimal number");
            break;
        }
        // Parsing in 64 bits lets over-long values through to this mask: "/u10041" keeps 0x0041
        // and gives "A".
        units.push_back(static_cast<char16_t>(value & 0xFFFF));
    }
    // The units as UTF-16, written out as UTF-8; a lone surrogate becomes U+FFFD.
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        // A high unit directly followed by a low one is joined, the reverse of GBKToUnicode: d83d
        // and de00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The length test must come before
        // units[i + 1] is read, and the extra ++i skips the low half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            engine::Utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            engine::Utf8::Append(out, u);
        }
    }
    return out;
}

std::string ZendaHelper::GetFileProtocol() {
#if defined(_WIN32)
    // A Windows path starts with a drive letter and needs the third slash here; elsewhere an
    // absolute path brings its own.
    return "file:///";
#else
    return "file://";
#endif
}

// Counts full 24-hour spans, not calendar dates: 23:00 to 01:00 the next day is 0, and 47 hours is
// 1.
int ZendaHelper::GetNumberDaysBetween(const engine::DateTime& a, const engine::DateTime& b) {
    const std::int64_t ticks = a.Ticks() - b.Ticks();
    return static_cast<int>((ticks < 0 ? -ticks : ticks) / engine::TimeSpan::kTicksPerDay);
}

int ZendaHelper::RandomIntInclude(int min, int max) {
    if (min > max) {
        return min;
    }
    // Range leaves out its upper bound, hence the + 1, which would overflow for the largest int.
    // The cases below deal with that bound.
    if (max < std::numeric_limits<int>::max()) {
        return engine::Random::Range(min, max + 1);
    }
    if (min > std::numeric_limits<int>::min()) {
        // [min - 1, max) shifted up by one covers [min, max] without an upper bound past the int range.
        return engine::Random::Range(min - 1, max) + 1;
    }
    // Every int: two 16-bit halves.
    const auto high = static_cast<std::uint32_t>(engine::Random::Range(0, 0x10000));
    const auto low = static_cast<std::uint32_t>(engine::Random::Range(0, 0x10000));
    // The halves are joined as unsigned numbers, so the shift cannot overflow a signed int; 0xFFFF
    // twice becomes -1.
    return static_cast<int>((high << 16) | low);
}

// Builds the name from syllables, each a consonant group plus a vowel group, then may add an
// ending chosen by a draw that depends on the length. The tables are static and are filled on the
// first call only; the generator is new for each call, so the engine's shared one is not advanced.
std::string ZendaHelper::GenerateSurname() {
    static const auto list = [](std::string_view text) {
        std::vector<std::string> entries;
        for (std::string_view part : SplitAt(text, ',')) {
            entries.emplace_back(part);
        }
        return entries;
    };
    // Repeated entries are weights, because pick draws an index: in `rare`, "j" holds 3 of the 11
    // places and "z" one. Removing apparent duplicates would change the mix of names.
    static const std::vector<std::string> vowels =
        list("a,a,a,a,a,e,e,e,e,e,e,e,e,e,e,e,i,i,i,o,o,o,u,y,ee,ee,ea,ea,ey,eau,eigh,oa,oo,ou,ough,ay");
    static const std::vector<std::string> common = list("s,s,s,s,t,t,t,t,t,n,n,r,l,d,sm,sl,sh,sh,th,th,th");
    static const std::vector<std::string> plain = list("sh,sh,st,st,b,c,f,g,h,k,l,m,p,p,ph,wh");
    static const std::vector<std::string> inner =
        list("x,ss,ss,ch,ch,ck,ck,dd,kn,rt,gh,mm,nd,nd,nn,pp,ps,tt,ff,rr,rk,mp,ll");
    static const std::vector<std::string> rare = list("j,j,j,v,v,w,w,w,z,qu,qu");
    // An upper limit on syllables: six draws in ten give 2, three give 3 and one gives 4. The loop
    // may stop sooner.
    static constexpr int kSyllables[10] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4};

    const auto random = engine::SystemRandom::Create();
    const auto draw = [&random](int n) { return random->Next(n); };
    const auto pick = [&draw](const std::vector<std::string>& from) -> const std::string& {
        return from[static_cast<std::size_t>(draw(static_cast<int>(from.size())))];
    };

    const int syllables = kSyllables[draw(10)];
    std::string name;
    for (int i = 0; i < syllables; ++i) {
        // Of 1000 values, 775 choose `common`, 100 `inner`, 110 `plain` and 15 `rare`. In the
        // first syllable the `inner` share falls to `plain`, so a name cannot begin with a group
        // such as "ck".
        const int c = draw(1000);
        const std::vector<std::string>* onset = &plain;
        if (c < 775) {
            onset = &common;
        } else if (i > 0 && c < 875) {
            onset = &inner;
        } else if (c >= 985) {
            onset = &rare;
        }
        name += pick(*onset);
        name += pick(vowels);
        // Length decides when to stop early. Below 5 letters the loop goes on while syllables
        // remain; from 5 it stops in 80% of cases; from 7 a second draw stops 95% of the rest;
        // beyond 7 it ends regardless.
        if (name.size() < 5) {
            continue;
        }
        if (draw(1000) < 800) {
            break;
        }
        if (name.size() < 7) {
            continue;
        }
        if (draw(1000) < 950) {
            break;
        }
        if (name.size() > 7) {
            break;
        }
    }

    const int length = static_cast<int>(name.size());
    // Short names are pushed towards the endings and long ones away from them. With 4 letters e
    // runs from 40 to 1039; with 7 it runs from -175 to 824, just under the "ski" range, so names
    // of 7 or more letters get a consonant ending at most. Below 400 nothing is added.
    const int e = length < 7 ? draw(1000) + length * 10 : draw(1000) - length * 25;
    const auto capitalised = [](std::string s) {
        if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') {
            s[0] = static_cast<char>(s[0] - 'a' + 'A');
        }
        return s;
    };
    if (e >= 400 && e <= 774) {
        name += pick(common);
    } else if (e >= 775 && e <= 824) {
        name += pick(plain);
    } else if (e >= 825 && e <= 839) {
        name += "ski";
    } else if (e >= 840 && e <= 859) {
        name += "son";
    } else if (e >= 860) {
        // "(.+)(ay|e|ee|ea|oo)$": a suffix with at least one character before it ("ee" ends in "e").
        const auto endsWith = [&name](std::string_view suffix) {
            return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // "ez" is added only to names of at least 5 letters without one of these endings: "tharo"
        // becomes "Tharoez", while "sate" becomes "McSate". The prefix is joined after
        // capitalising, which keeps the inner capital.
        if (endsWith("ay") || endsWith("e") || endsWith("ea") || endsWith("oo") || name.size() <= 4) {
            return "Mc" + capitalised(name);
        }
        name += "ez";
    }
    return capitalised(name);
}
