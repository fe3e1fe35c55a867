/*
 * Plays one tip at a time on a single banner. Show hands the message to the page as its data, and
 * Refresh either starts the clip or, while _isMoveing is set, puts the message on the stack. The
 * end of each clip calls OnAniComplete, which takes the next waiting message or closes the page.
 */
#include "scene_framework/pages/UIDTopTips.h"

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Text.h"
#include "foundation/ToolAnimationState.h"

UIDTopTips::UIDTopTips() : TTUIPage(UIType::PopUp, UIMode::DoNothing, UICollider::None, "UIDTopTips") {
    // Room for eight only spares early reallocations; more messages can still wait.
    _msgStack.reserve(8);
}

UIDTopTips* UIDTopTips::Show(const std::string& msg) {
    return ShowPage<UIDTopTips>(msg);
}

void UIDTopTips::OnLoad(engine::Transform* pageTransform) {
    engine::Transform* background = pageTransform->Find("Top/Background");
    _tranBackground = background;
    if (background == nullptr) {
        return;
    }
    if (engine::Transform* desc = background->Find("TxtDesc")) {
        _textDesc = desc->GetComponent<engine::Text>();
    }
    animation = background->GetComponent<engine::Animation>();
    auto* state = background->GetComponent<ToolAnimationState>();
    if (animation.Get() != nullptr && state != nullptr) {
        state->InitEnd(animation.Get()->GetClip(_aniName), [this] { OnAniComplete(); });
    }
}

void UIDTopTips::Refresh() {
    const auto* msg = std::any_cast<std::string>(&Data());
    ShowTipsTween(msg != nullptr ? *msg : std::string());
}

void UIDTopTips::ShowTipsTween(const std::string& msg) {
    if (_isMoveing) {
        AnimationWait(msg);
        return;
    }
    _isMoveing = true;
    AnimationPlay(msg);
}

void UIDTopTips::AnimationWait(const std::string& msg) {
    _msgStack.push_back(msg);
}

void UIDTopTips::AnimationPlay(const std::string& msg) {
    if (engine::Text* label = _textDesc.Get()) {
        label->SetText(engine::TextFormat::ToUpper(msg));
    }
    if (engine::Animation* anim = animation.Get()) {
        anim->Play(_aniName);
    }
}

void UIDTopTips::OnAniComplete() {
    if (_msgStack.empty()) {
        // The flag drops only when nothing waits. Between two clips it stays set, so a message
        // arriving in that gap joins the stack instead of cutting in.
        _isMoveing = false;
        ClosePage(this);
        return;
    }
    engine::Behaviour* host = script.Get();
    if (host == nullptr) {
        return;
    }
    // The page goes in as a parameter because the coroutine's frame keeps parameters, while
    // captures would die with this temporary lambda at its first wait.
    host->StartCoroutine([](UIDTopTips* page) -> engine::Routine {
        // The next clip starts at the end of the frame, not from inside the callback of the clip
        // that is just ending.
        co_await engine::WaitForEndOfFrame();
        if (page->_msgStack.empty()) {
            co_return;
        }
        // With A playing and B, then C waiting, C plays next and B after it.
        std::string next = page->_msgStack.back();
        page->_msgStack.pop_back();
        page->AnimationPlay(next);
    }(this));
}
