/*
 * Ties the wallet's life to this component and routes both save occasions through one guarded
 * helper.
 */
#include "data/ZodudAvudContext.h"

#include "data/Wallet.h"
#include "engine/core/GameObject.h"

void ZodudAvudContext::Awake() {
    wallet_ = std::make_unique<Kelpwise::WalletInstance>();
    Kelpwise::Wallet::SetCurrent(wallet_.get());
    wallet_->Load();
    engine::DontDestroyOnLoad(gameObject());
}

void ZodudAvudContext::OnApplicationPause(bool paused) {
    if (paused)
        SaveIfLoaded();
}

void ZodudAvudContext::OnApplicationQuit() {
    SaveIfLoaded();
}

void ZodudAvudContext::SaveIfLoaded() {
    // Checked first, since Save would log an error without a current wallet.
    if (Kelpwise::Wallet::IsValid())
        Kelpwise::Wallet::Save();
}
