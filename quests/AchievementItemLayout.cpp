/*
 * Builds the row of the achievement list as a tree of nodes and registers the builder as a
 * template. The root carries the VoAchievementItem, and each part it must change later (bar,
 * texts, claim button, stamp, sparkle, badge) is stored in one of its fields during the build. The
 * claim button and the stamp share one place, and the stamp and the badge start hidden. Texts
 * start empty or with a placeholder, as the builder knows no achievement.
 */
#include "quests/AchievementItemLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "quests/VoAchievementItem.h"
#include "scene_framework/PopupShellLayout.h"

#include <memory>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kStampInk{0.82f, 0.2f, 0.17f, 1.0f};
// The left part (description and bar) and the right part (claim button or stamp) of a row.
constexpr float kTextX = -1.25f;
// Centre of both the button and the stamp. The button is 2.5 wide, so it spans 2.55 to 5.05,
// inside the panel's right edge at 5.2.
constexpr float kRewardX = 3.8f;

// Prepares a one-shot sparkle and leaves it stopped; it has to be started by whoever shows the
// claim.
engine::ParticleSystem* ClaimBurst(GameObject* object, const Atlas& art) {
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.4f);
    particles->SetLoop(false);
    particles->SetStartLifetime(0.4f, 0.8f);
    particles->SetStartSpeed(2.0f, 4.5f);
    particles->SetStartSize(0.25f, 0.5f);
    particles->SetStartColor(engine::Color32{255, 226, 122, 255});
    // With no steady emission, the burst of 24 at time 0 is the only source of particles.
    particles->SetEmissionRate(0.0f);
    particles->AddBurst(0.0f, 24);
    if (art != nullptr) {
        particles->SetSprite(art, "claim_sparkle");
    }
    particles->Stop();
    return particles;
}

GameObject* BuildAchievementItemTemplate() {
    const Atlas art = engine::SpriteCollection::Get("atlases/quests");
    GameObject* root = GameObject::Create("achievementitem");
    auto* item = root->AddComponent<VoAchievementItem>();

    GameObject* normal = AddNode(root->transform(), "normalRoot", {0.0f, 0.0f, 0.0f});
    engine::Transform* t = normal->transform();
    item->normalRoot = normal;
    // Frame sizes are in hundredths of a unit: 1040 is 10.4 units wide, and the row height is
    // multiplied by 100 to match.
    AddSlicedFrame(AddNode(t, "panel", {0.0f, 0.0f, 0.0f}), art, "row_panel",
                   {1040.0f, VoAchievementItem::kRowHeight * 100.0f});
    AddLabelObject(t, "Desc", {kTextX, 0.45f, -0.02f}, "", 40, kPopupInk);

    AddSlicedFrame(AddNode(t, "barBack", {kTextX, -0.6f, -0.01f}), art, "bar_back", {600.0f, 56.0f});
    GameObject* fill = AddNode(t, "barFill", {kTextX, -0.6f, -0.02f});
    auto* bar = fill->AddComponent<engine::ProgressBar>();
    // The bar component sits on the fill node and works on that node's own sprite; the frame
    // behind it stays fixed.
    bar->SetFillSprite(AddSprite(fill, art, "bar_fill"));
    item->progressMask = bar;
    item->progressText = AddLabelObject(t, "progressText", {kTextX, -0.6f, -0.03f}, "", 32, kPopupInk);

    // The claim button: the coin reward over the caption; its tap goes to the row.
    GameObject* claimRoot = AddNode(t, "claimBtnRoot", {kRewardX, 0.0f, -0.02f});
    item->claimBtnRoot = claimRoot;
    GameObject* button = AddNode(claimRoot->transform(), "claimButton", {0.0f, 0.0f, 0.0f});
    AddSlicedFrame(button, art, "claim_button", {250.0f, 190.0f});
    // The collider is in units and matches the 250 by 190 frame, so the two must be changed
    // together.
    button->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 1.9f, 0.0f});
    auto* tap = button->AddComponent<engine::TapItem>();
    // The message goes to the root, because the VoAchievementItem that answers it sits there and
    // not on the button.
    tap->SetSendMessageTarget(root);
    tap->SetClickMessage(VoAchievementItem::kClaimMessage);
    item->claimButton = button;
    AddSprite(AddNode(button->transform(), "coin", {-0.5f, 0.3f, -0.01f}), art, "icon_coin");
    item->rewardAmount = AddLabelObject(button->transform(), "rewardAmount", {0.35f, 0.3f, -0.01f}, "x0", 48, kWhite);
    AddLabelObject(button->transform(), "caption", {0.0f, -0.42f, -0.01f}, "CLAIM", 40, kWhite);

    // The stamp of a claimed reward, and the sparkle when it lands.
    GameObject* claimed = AddNode(t, "claimedRoot", {kRewardX, 0.0f, -0.02f});
    item->claimedRoot = claimed;
    GameObject* stamp = AddNode(claimed->transform(), "claimedBadge", {0.0f, 0.0f, -0.1f});
    item->claimedBadge = AddSlicedFrame(stamp, art, "claimed_stamp", {240.0f, 140.0f});
    AddLabelObject(stamp->transform(), "label", {0.0f, 0.02f, -0.01f}, "CLAIMED", 40, kStampInk);
    item->claimEffect = ClaimBurst(AddNode(claimed->transform(), "claimEffect", {0.0f, 0.0f, -0.3f}), art);
    claimed->SetActive(false);

    // Small in the row's lower left corner, left of the bar and below the description (which may fill the row's
    // width): inside the row, and so inside the popup's panel and the list's window.
    GameObject* badge = AddNode(t, "newBadge", {-4.7f, -0.68f, -0.05f});
    badge->transform()->SetLocalScale({0.72f, 0.72f, 1.0f});
    AddSprite(badge, art, "new_badge");
    AddLabelObject(badge->transform(), "label", {0.0f, 0.0f, -0.01f}, "NEW", 30, kWhite);
    badge->SetActive(false);
    item->newBadge = badge;
    return root;
}

} // namespace

void RegisterAchievementItemTemplate() {
    // The popup's builder calls this on every build, so the check keeps later calls from
    // registering the name again.
    if (!engine::Templates::Contains(VoAchievementItem::kTemplateName)) {
        engine::Templates::Register(VoAchievementItem::kTemplateName, BuildAchievementItemTemplate);
    }
}
