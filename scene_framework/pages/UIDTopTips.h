#pragma once
// The top-tip page: one banner at the top of the screen that plays the clip "disconnect_clip" with a message;
// messages that arrive while it plays wait on a stack (shown newest first). Hidden when a clip ends with none left.
#include "scene_framework/pages/TTUIPage.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Text;
} // namespace engine

class UIDTopTips : public TTUIPage {
public:
    UIDTopTips();

    static UIDTopTips* Show(const std::string& msg);

    void OnLoad(engine::Transform* pageTransform) override;
    void Refresh() override;

    const std::string& aniName() const { return _aniName; }
    bool isMoveing() const { return _isMoveing; }
    int waitingCount() const { return static_cast<int>(_msgStack.size()); }

    engine::Ref<engine::Animation> animation;

private:
    void ShowTipsTween(const std::string& msg);
    void AnimationWait(const std::string& msg);
    void AnimationPlay(const std::string& msg);
    void OnAniComplete();

    bool _isMoveing = false;
    const std::string _aniName = "disconnect_clip";
    engine::Ref<engine::Transform> _tranBackground;
    engine::Ref<engine::Text> _textDesc;
    std::vector<std::string> _msgStack;
};
