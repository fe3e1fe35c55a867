#pragma once
// The testers' page of a debug build: the data and game versions, a scrolling list of numbered test buttons
// (advertisements of each kind, the advertisement inspector, the analytics and remote-configuration readiness and
// values, a native toast, the device id) and an answer text. The title's logo opens it.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/TTUIPage.h"

#include <functional>
#include <string>

class UIDDebug : public TTUIPage {
public:
    static constexpr const char* kPageName = "UIDDebug";

    UIDDebug();

    void OnLoad(engine::Transform* pageTransform) override;

    // Adds one button to the list, labelled "{number}:{textName}" and named after its number.
    void Generate(const std::string& textName, std::function<void()> clickEvent);
    void AddButtonEvent();
    void ShowTextVersion(engine::Transform* background);

    // The device id as the panel shows it: its last six characters after "…". The whole id keys the encrypted
    // store, so it is never shown or logged in clear.
    static std::string MaskDeviceId(const std::string& id);

    int _generateIndex = 0;
    engine::Ref<engine::Transform> _contentTrans;
    engine::Ref<engine::Transform> _template;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _textLog;

private:
    void SetLog(const std::string& text);
};
