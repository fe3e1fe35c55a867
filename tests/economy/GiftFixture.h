#pragma once
// The economy popup fixture with the gift, heart and coin managers started over the shipped game data, on a
// manual wall clock.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/VoCoinManager.h"
#include "economy/VoGiftManager.h"
#include "economy/VoHeartManager.h"
#include "engine/text/WallClock.h"

namespace economytest {

class GiftFixture : public EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        ResetManagers();
        engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoGiftManager>();
        managers->AddComponent<VoHeartManager>();
        managers->AddComponent<VoCoinManager>();
        VoGiftManager::Initialize();
        VoHeartManager::Initialize();
    }
    void TearDown() override {
        ResetManagers();
        engine::WallClock::Reset();
        EconomyPopupFixture::TearDown();
    }

private:
    static void ResetManagers() {
        VoGiftManager::ResetInstance();
        VoHeartManager::ResetInstance();
        VoCoinManager::ResetInstance();
        VoHeartManager::ResetStatics();
        VoCoinManager::ResetStatics();
    }
};

} // namespace economytest
