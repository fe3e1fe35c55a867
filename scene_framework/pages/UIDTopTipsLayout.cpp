// The top-tip banner: "disconnect_clip" drops it in from above the screen, holds it and lifts it away.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ToolAnimationState.h"
#include "foundation/ToolScreenAdapt.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIVex.h"

using namespace page_layout;

namespace {
// Heights of the banner relative to the "Top" node, with y pointing up: it travels 200 units, from
// 120 above the node to 80 below it.
constexpr float kShownY = -80.0f;
constexpr float kHiddenY = 120.0f;
// The whole clip: 0.3 s in, a hold from 0.3 to 2.1 s, and 0.3 s out, so a message stays fully
// visible for 1.8 s.
constexpr float kClipSeconds = 2.4f;

std::shared_ptr<const engine::AnimationClip> DisconnectClip() {
    // Position and alpha share the same four key times, so the fade keeps step with the movement.
    // The clip's name must equal UIDTopTips::_aniName, which the page uses both to find the clip
    // and to play it.
    auto clip = std::make_shared<engine::AnimationClip>(
        "disconnect_clip", std::vector<engine::AnimationTrack>{
                               engine::AnimationTrack::Position()
                                   .AddKey(0.0f, engine::Vector3(0.0f, kHiddenY, 0.0f))
                                   .AddKey(0.3f, engine::Vector3(0.0f, kShownY, 0.0f))
                                   .AddKey(kClipSeconds - 0.3f, engine::Vector3(0.0f, kShownY, 0.0f))
                                   .AddKey(kClipSeconds, engine::Vector3(0.0f, kHiddenY, 0.0f)),
                               engine::AnimationTrack::Alpha()
                                   .AddKey(0.0f, 0.0f)
                                   .AddKey(0.3f, 1.0f)
                                   .AddKey(kClipSeconds - 0.3f, 1.0f)
                                   .AddKey(kClipSeconds, 0.0f),
                           });
    return clip;
}
} // namespace

engine::GameObject* BuildUIDTopTipsTemplate() {
    engine::GameObject* root = Stretched("UIDTopTips", nullptr);
    root->AddComponent<TTUIVex>(); // hosts the routine that plays the next waiting message
    // The banner drops to the top of the safe area, below a notch; each copy adapts as it wakes.
    root->AddComponent<ToolScreenAdapt>()->adaptDir = AdaptDir::Top;
    engine::GameObject* top = Node("Top", root->transform(), 680.0f, 96.0f);
    auto* topRect = top->GetComponent<engine::RectTransform>();
    // Both anchors sit on one point, the middle of the top edge, so the banner keeps its 680 by 96
    // size on wide and narrow screens.
    topRect->SetAnchorMin(engine::Vector2(0.5f, 1.0f));
    topRect->SetAnchorMax(engine::Vector2(0.5f, 1.0f));
    // Starts at the height of the clip's first key, so the banner does not jump when the clip
    // begins. OnLoad finds this node by the path "Top/Background", so neither name can change
    // alone.
    engine::GameObject* background = Node("Background", top->transform(), 680.0f, 96.0f, 0.0f, kHiddenY);
    Frame(background, "tip_banner");
    auto* animation = background->AddComponent<engine::Animation>();
    animation->AddClip(DisconnectClip());
    // OnLoad hangs the end-of-clip callback on this component. Without it the page would neither
    // close itself nor play the waiting messages.
    background->AddComponent<ToolAnimationState>();
    engine::GameObject* desc = Node("TxtDesc", background->transform(), 640.0f, 80.0f);
    Label(desc, "", 34)->SetColor(engine::Color(1.0f, 0.97f, 0.88f, 1.0f));
    return root;
}
