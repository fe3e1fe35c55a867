#pragma once
// The wallet loaded and the heart, coin and sixth-heart managers on one "Managers" object, as the game's start
// makes them: the pack map's top bar and sixth-heart widget read them. What they keep in statics is reset when
// this goes, before the engine's objects are.
#include <memory>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoCoinManager.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"

namespace screentest {

class EconomyManagers {
public:
    EconomyManagers() {
        Kelpwise::Wallet::ResetForTests();
        wallet_ = std::make_unique<Kelpwise::WalletInstance>();
        wallet_->Load();
        VoHeartManager::ResetStatics();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoHeartManager>();
        managers->AddComponent<VoCoinManager>();
        VoHeartManager::Initialize();
        VoHeartAddMgt::ResetInstance();
        heartAdd = managers->AddComponent<VoHeartAddMgt>();
        heartAdd->Initialize();
    }
    ~EconomyManagers() {
        VoHeartAddMgt::ResetInstance();
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        wallet_.reset();
        Kelpwise::Wallet::ResetForTests();
    }
    EconomyManagers(const EconomyManagers&) = delete;
    EconomyManagers& operator=(const EconomyManagers&) = delete;

    VoHeartAddMgt* heartAdd = nullptr;

private:
    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
};

} // namespace screentest
