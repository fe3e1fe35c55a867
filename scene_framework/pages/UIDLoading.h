#pragma once
// The app-wide wait page: a message over the full-screen input mask. Only one is up at a time; it closes after
// its wait (scaled game time), earlier when the caller's poll answers true, or when a caller closes it. The mask is
// up at once, its message only after kBoxDelay: a wait that ends sooner (the advertisements' quick start on the
// title, an advertisement that has already loaded) shows no box that is gone again before it can be read.
#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/TTUIPage.h"

#include <functional>
#include <optional>
#include <string>

class UIDLoading : public TTUIPage {
public:
    struct LoadingData {
        std::string msg;
        float waitTime = 0.0f;
        std::function<void()> callBackTimeOut;
        std::function<bool()> callBackUpdate;
    };

    static constexpr float kBoxDelay = 0.5f; // scaled seconds

    UIDLoading();
    ~UIDLoading() override;

    // None (logged) while a window is up; the refused caller's callbacks never run.
    static UIDLoading* Show(const std::string& msg, float timeOut, std::function<void()> onTimeOut = {},
                            std::function<bool()> poll = {});
    static void Close();
    // The serial of the show now up (each Show that opens a window takes the next), 0 while none is up.
    static int ShowSerial();
    // Closes the window only while it is that show's: a caller never closes a window that another opened.
    static bool CloseShow(int serial);
    static void RefreshDescMsg(const std::string& msg);
    static bool isShowing();

    void OnLoad(engine::Transform* pageTransform) override;
    void Refresh() override;
    void Hide() override;

    engine::Ref<engine::Transform> _transBackground;
    engine::Ref<engine::GameObject> _tweenObj;
    engine::Ref<engine::Text> _textDesc;

private:
    void ShowMsg(const std::string& msg);
    void PlayTweenWaitTimsOpen();
    void KillWait();
    void ShowBox(bool shown);

    engine::Tweener _tweenCdWait;
    engine::Tweener _tweenBoxDelay;
    std::optional<LoadingData> _loadingData;
};
