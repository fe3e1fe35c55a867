/*
 * Serves screens with shared answers drawn from three sources: the wall clock, the saved game
 * record and the scene objects passed in. Today caches its date in one static state, and the
 * play-day methods compare that date with the stored one. The starter offer combines the wallet
 * with an end date kept in the preferences, while the weekend sale depends on the clock alone.
 * Button dimming finds the part of each child that carries a colour and changes just its alpha.
 */
#include "game_helpers/CommonFunc.h"

#include <cstdint>
#include <optional>

#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/ObjectExt.h"

namespace {

// Same value as the default of State::today, so Today can tell a fresh state from a cached date.
const engine::DateTime kNotYetRead(1900, 1, 1);
constexpr float kDimmedAlpha = 0.4f;

// "{0:00}:{1:00}:{2:00}" with whole total hours, minutes and seconds of a span.
std::string HoursMinutesSeconds(engine::TimeSpan span) {
    // The cast cuts the hours to a whole number without wrapping at 24, so a span of two days and
    // 90 minutes reads 49:30:00.
    return engine::TextFormat::Format("{0:00}:{1:00}:{2:00}", static_cast<std::int64_t>(span.TotalHours()),
                                      span.Minutes(), span.Seconds());
}

void SetAlpha(engine::IColorTarget* target, float alpha) {
    // The colour is read, changed and written back by property name, which lets sprites, text
    // meshes and materials share one path and keeps their red, green and blue.
    engine::Color color = Kelpwise::ObjectExt::GetPropValue<engine::Color>(target, "color");
    color.a = alpha;
    Kelpwise::ObjectExt::SetPropValue(target, "color", color);
}

void EnableCollider(engine::GameObject* object, bool enabled) {
    if (engine::BoxCollider* collider = object->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(enabled);
    }
}

// The game record, or null (logged) when the data is not loaded.
Data::GameDataRecord* GameRecord(Data::GameData** holder) {
    // The holder is filled in only on success, so callers must test the returned record before
    // they use it. The record gives the fields and the holder does the saving; both still belong
    // to the loaded root.
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr) {
        AppConfig::LogWarning("CommonFunc: no game data record");
        return nullptr;
    }
    *holder = root->gameData.get();
    return &root->gameData->record();
}

// The stored end of the starter offer, when it is there and reads as a date.
std::optional<engine::DateTime> StarterExpireDate() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (!prefs.HasKey(CommonFunc::kStarterExpireDateKey)) {
        return std::nullopt;
    }
    return engine::DateTime::TryParse(prefs.GetString(CommonFunc::kStarterExpireDateKey));
}

// A date text ending in "Z" is a UTC instant; anything else is local time.
engine::DateTime NowLike(const engine::DateTime& date) {
    // Both sides of a comparison must be on the same clock: in a zone nine hours ahead of UTC,
    // local time held against a UTC end would close the offer nine hours early.
    return date.Kind() == engine::DateTimeKind::Utc ? engine::WallClock::UtcNow() : engine::WallClock::Now();
}

} // namespace

CommonFunc::State& CommonFunc::state() {
    static State s;
    return s;
}

void CommonFunc::Reset() {
    state() = State{};
}

engine::DateTime CommonFunc::Today() {
    const engine::DateTime now = engine::WallClock::Today();
    State& s = state();
    // With 10 May cached, a clock reading 9 or 10 May still gives 10 May; on 11 May the cache
    // moves on.
    if (s.today != kNotYetRead && s.today >= now) {
        return s.today;
    }
    s.today = now;
    return s.today;
}

const engine::GregorianCalendar& CommonFunc::MahjongCalendar() {
    static const engine::GregorianCalendar calendar;
    return calendar;
}

engine::Vector2 CommonFunc::CamExtents(const engine::Camera* camera) {
    if (camera == nullptr || engine::Screen::height() <= 0) {
        AppConfig::LogError("CommonFunc.CamExtents: no camera or no screen height");
        return {};
    }
    const float size = camera->orthographicSize();
    // The orthographic size is half the view's height, so a size of 5 on a 1920 x 1080 screen
    // gives about 8.89 by 5. The check above also keeps the height from being a zero divisor.
    return {size * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()), size};
}

float CommonFunc::BannerHeightInWorld(const engine::ToolkitCamera* /*camera*/) {
    return 0.0f;
}

float CommonFunc::BannerHeightInWorld(const engine::Camera* /*camera*/) {
    return 0.0f;
}

engine::IColorTarget* CommonFunc::FindColoredObject(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    engine::Renderer* renderer = object->GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return nullptr;
    }
    auto* meshRenderer = dynamic_cast<engine::MeshRenderer*>(renderer);
    // Tested before the sprite and text lookups, so a mesh renderer without a material yields null
    // even when the object has a sprite. Renderers of other kinds go on to those lookups.
    if (meshRenderer != nullptr && meshRenderer->sharedMaterial() == nullptr) {
        return nullptr;
    }
    if (engine::Sprite* sprite = object->GetComponent<engine::Sprite>()) {
        return sprite;
    }
    if (engine::TextMesh* text = object->GetComponent<engine::TextMesh>()) {
        return text;
    }
    // The shared material cannot be null here, because that case has already returned. The shared
    // one is asked about the property first, so material() is called only when there is a colour
    // to set.
    if (meshRenderer != nullptr && meshRenderer->sharedMaterial()->HasProperty(engine::Material::kColorProperty)) {
        return meshRenderer->material().get();
    }
    return nullptr;
}

void CommonFunc::KillColorTween(engine::GameObject* object) {
    if (engine::IColorTarget* target = FindColoredObject(object)) {
        SetAlpha(target, 1.0f);
    }
}

void CommonFunc::ActivateBtn(engine::GameObject* button, bool activate) {
    if (button == nullptr) {
        return;
    }
    // The object is shown even when activate is false: the flag chooses between usable and dimmed,
    // not between shown and hidden.
    if (!button->activeSelf()) {
        button->SetActive(true);
    }
    EnableCollider(button, activate);
    engine::Transform* transform = button->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->gameObject();
        EnableCollider(child, activate);
        if (engine::IColorTarget* target = FindColoredObject(child)) {
            SetAlpha(target, activate ? 1.0f : kDimmedAlpha);
        }
    }
}

void CommonFunc::UpdateSessionDate() {
    Data::GameData* holder = nullptr;
    Data::GameDataRecord* record = GameRecord(&holder);
    if (record == nullptr) {
        return;
    }
    const engine::DateTime today = Today();
    if (!record->lastPlayedTime.empty()) {
        const std::optional<engine::DateTime> last = engine::DateTime::TryParse(record->lastPlayedTime);
        // Today is a midnight, so a stored 10 May gives exactly 1.0 on 11 May and is replaced. A
        // stored day later than today gives a negative count and stays.
        if (!last || (today - *last).TotalDays() < 1.0) {
            return;
        }
    }
    record->lastPlayedTime = today.ToString("yyyy/MM/dd");
    holder->SaveContext();
}

bool CommonFunc::IsTodayFirstSession() {
    Data::GameData* holder = nullptr;
    const Data::GameDataRecord* record = GameRecord(&holder);
    if (record == nullptr) {
        return false;
    }
    if (record->lastPlayedTime.empty()) {
        return true;
    }
    const std::optional<engine::DateTime> last = engine::DateTime::TryParse(record->lastPlayedTime);
    // Ask this before UpdateSessionDate: once that has stored today, the difference is 0 and the
    // answer turns false for the rest of the day.
    return last && (Today() - *last).TotalDays() >= 1.0;
}

bool CommonFunc::IsStarterPackAvailable() {
    if (Kelpwise::Wallet::GetItemCount(kStarterPackItem) > 0) {
        return false;
    }
    const std::optional<engine::DateTime> expire = StarterExpireDate();
    // The comparison is strict, so at the exact end the offer is already closed, in step with the
    // remaining time, which reads 00:00:00 from that moment.
    return expire && *expire > NowLike(*expire);
}

std::string CommonFunc::GetStarterPackRemainTime() {
    const std::optional<engine::DateTime> expire = StarterExpireDate();
    if (!expire) {
        return "00:00:00";
    }
    const engine::DateTime now = NowLike(*expire);
    return *expire > now ? HoursMinutesSeconds(*expire - now) : "00:00:00";
}

bool CommonFunc::IsWeekendSaleOn() {
    const engine::DateTime now = engine::WallClock::Now();
    switch (now.DayOfWeek()) {
    case engine::DayOfWeek::Friday:
        return now.Hour() >= 17;
    case engine::DayOfWeek::Saturday:
    case engine::DayOfWeek::Sunday:
        return true;
    default:
        return false;
    }
}

std::string CommonFunc::GetWeekendSaleRemainTime() {
    const engine::DateTime now = engine::WallClock::Now();
    // Days to the next Monday: on a Monday, the one a week later.
    const int weekday = static_cast<int>(now.DayOfWeek());
    // Counts from Sunday as 0: Saturday (6) gives 2 and Sunday gives 1. Monday's remainder of 0 is
    // turned into 7, so the span stays above zero.
    const int days = (8 - weekday) % 7 == 0 ? 7 : (8 - weekday) % 7;
    const engine::DateTime nextMonday = now.Date().AddDays(days);
    return HoursMinutesSeconds(nextMonday - now);
}
