#include "economy/VoHeartAddMgt.h"

#include <charconv>
#include <string>

#include "economy/VoHeartManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/DateTime.h"

namespace {
bool Flag(const char* key) {
    return engine::PreferenceStore::Instance().GetInt(key, 0) == 1;
}
void SetFlag(const char* key, bool value) {
    engine::PreferenceStore::Instance().SetInt(key, value ? 1 : 0);
}
} // namespace

bool VoHeartAddMgt::HaveLogin() {
    return Flag(kHaveLoginKey);
}
void VoHeartAddMgt::SetHaveLogin(bool value) {
    SetFlag(kHaveLoginKey, value);
}
bool VoHeartAddMgt::HaveLiveNeedReceive() {
    return Flag(kHaveLiveNeedReceiveKey);
}
void VoHeartAddMgt::SetHaveLiveNeedReceive(bool value) {
    SetFlag(kHaveLiveNeedReceiveKey, value);
}
bool VoHeartAddMgt::HaveLiveComplete() {
    return Flag(kHaveLiveCompleteKey);
}
void VoHeartAddMgt::SetHaveLiveComplete(bool value) {
    SetFlag(kHaveLiveCompleteKey, value);
}

void VoHeartAddMgt::Initialize() {
    isInit = false;
    TimeSpanMax = engine::TimeSpan::FromDays(1);
    timeSpanCd = engine::TimeSpan();
    RunningCd = false;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    const engine::DateTime now = engine::DateTime::Now();
    if (!HaveLogin()) {
        const engine::DateTime end = now + TimeSpanMax;
        timeSpanCd = end - now;
        prefs.SetString(kNextLiveAddTimeKey, std::to_string(end.ToBinary()));
        SetHaveLogin(true);
        RunningCd = true;
    } else if (HaveLiveComplete()) {
        VoHeartManager::MaxHeart = 6;
    } else {
        const std::string stored = prefs.GetString(kNextLiveAddTimeKey);
        std::int64_t binary = 0;
        const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
        if (error != std::errc() || end != stored.data() + stored.size()) {
            engine::Log::Error("VoHeartAddMgt: unreadable " + std::string(kNextLiveAddTimeKey) + " \"" + stored +
                               "\"; the sixth heart waits to be received");
            SetHaveLiveNeedReceive(true);
        } else {
            const engine::DateTime endTime = engine::DateTime::FromBinary(binary);
            if (endTime <= now) {
                SetHaveLiveNeedReceive(true);
            } else {
                timeSpanCd = endTime - now;
                RunningCd = true;
            }
        }
    }
    isInit = true;
}
