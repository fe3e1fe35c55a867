#pragma once
// The wallet host: a component on an object kept for the whole run. It creates and loads the wallet when it wakes
// (the wallet becomes current) and saves it when the app goes to the background and when it quits.
#include <memory>

#include "data/WalletInstance.h"
#include "engine/core/Behaviour.h"

class ZodudAvudContext : public engine::Behaviour {
public:
    Kelpwise::WalletInstance* wallet() const { return wallet_.get(); }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SaveIfLoaded();

    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
};
