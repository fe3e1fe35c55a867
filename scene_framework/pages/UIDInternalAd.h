#pragma once
// The cross-promotion page on the title scene: items, each a frame animation of one of our other games on a
// button, shown one at a time for 6.2 s each while the build switch and the remote flag both allow it.
#include "engine/core/Routine.h"
#include "foundation/EventMessageArgs.h"
#include "scene_framework/pages/TTUIPage.h"

#include <vector>

class ToolZGUIFrameAni;

class UIDInternalAd : public TTUIPage {
public:
    static constexpr float kItemSeconds = 6.2f;

    struct AdItem {
        engine::Ref<engine::GameObject> aniObj;
        engine::Ref<ToolZGUIFrameAni> aniFrame;
        void Play();
        void Stop();
    };

    UIDInternalAd();
    // Leaves the event bus: the page goes with the registry when the root is destroyed.
    ~UIDInternalAd() override;

    void OnLoad(engine::Transform* pageTransform) override;
    void Refresh() override;
    void Hide() override;

    void OnRemoteConfigGameLink(EventMessageArgs* args);
    void PlayGameVideo();
    void StopPlayGameVideo();

    bool isRemoteCfgVideo = false;
    int adIndex = 0;
    std::vector<AdItem> adArray;
    bool isCycling() const { return playVidoCor.IsRunning(); }

private:
    engine::Routine Cycle();
    engine::Coroutine playVidoCor;
    bool listening_ = false;
};
