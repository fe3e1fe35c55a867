#include "app/FirstSceneLayout.h"

#include "devtools/ShowFPS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scene_framework/AppMain.h"

void ApplyShippedSwitches(AppMain& appMain) {
    appMain.dataVersion = "2026.12.18";
    appMain.gameVersion = 1;
    appMain.enaleVideoMode = false;
    appMain.enaleTestScreenAdapt = false;
    appMain.appGameDevModel = AppGameDevModel::RELEASE;
    appMain.enableGameLink = true;
    appMain.enaleTikTok = false;
    // Advertisements run in test mode over the desktop's ad stand-in, with the test devices on.
    appMain.adsType = AdsType::DEBUG;
    appMain.enableTestDevices = true;
    appMain.enableFireBase = true;
    appMain.enableShowLog = false;
    appMain.enableWriteLog = false;
}

void BuildFirstScene(void (*configure)(AppMain&)) {
    // The component wakes when it is added to an active object, so the object is built inactive, given its mask
    // child and its switches, and then activated.
    engine::GameObject* root = engine::GameObject::Create("AppMain");
    root->SetActive(false);
    engine::GameObject* mask = engine::GameObject::Create("BoxMask", root->transform());
    mask->SetActive(false);
    auto* appMain = root->AddComponent<AppMain>();
    ApplyShippedSwitches(*appMain);
    if (configure != nullptr)
        configure(*appMain);
    // Caps the frame rate at its default 30 on the first frame, and shows the measured rate in debug builds.
    root->AddComponent<ShowFPS>();
    root->SetActive(true);
}
