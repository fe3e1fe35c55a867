/*
 * Forwards the pages' static calls to one installed IPageServices object held in a function-local
 * static slot. Each forwarding call fetches the object through Need, which logs the call's name
 * when the slot is empty; the call then does nothing or answers false. Install must therefore run
 * before the first page needs a service.
 */
#include "scene_framework/pages/IPageServices.h"

#include "engine/log/Log.h"

#include <utility>

std::unique_ptr<IPageServices>& PageServices::Slot() {
    static std::unique_ptr<IPageServices> slot;
    return slot;
}

// Takes ownership; a second install destroys the services installed before it.
void PageServices::Install(std::unique_ptr<IPageServices> services) {
    Slot() = std::move(services);
}
IPageServices* PageServices::Get() {
    return Slot().get();
}
void PageServices::Reset() {
    Slot().reset();
}

IPageServices* PageServices::Need(const char* call) {
    IPageServices* services = Slot().get();
    if (services == nullptr) {
        engine::Log::Error(std::string("[UI] page services not installed: ") + call);
    }
    return services;
}

void PageServices::ShowMaskBox() {
    if (IPageServices* s = Need("ShowMaskBox")) {
        s->ShowMaskBox();
    }
}

void PageServices::CloseMaskBox() {
    if (IPageServices* s = Need("CloseMaskBox")) {
        s->CloseMaskBox();
    }
}

bool PageServices::IsEditorPlatform() {
    IPageServices* s = Need("IsEditorPlatform");
    return s != nullptr && s->IsEditorPlatform();
}

// False also stands for missing services, so a caller can't tell the two apart.
bool PageServices::GetBoolGameVideoLink() {
    IPageServices* s = Need("GetBoolGameVideoLink");
    return s != nullptr && s->GetBoolGameVideoLink();
}

void PageServices::EventGameLinkOut() {
    if (IPageServices* s = Need("EventGameLinkOut")) {
        s->EventGameLinkOut();
    }
}

void PageServices::StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    if (IPageServices* s = Need("StartStoreByIdentifier")) {
        s->StartStoreByIdentifier(linkAndroid, linkIOS);
    }
}

// Exactly one forward moves both callbacks on. Without services neither of them runs.
void PageServices::ShowRewardedAd(std::function<void()> onNoReward, std::function<void()> onReward) {
    if (IPageServices* s = Need("ShowRewardedAd")) {
        s->ShowRewardedAd(std::move(onNoReward), std::move(onReward));
    }
}
