/*
 * Builds the level result popup as a tree of nodes and hands the parts that change at run time to
 * VoClearPopupHandler through its public fields. The handler is created right after the shell
 * because the buttons' callbacks capture it. Title, stars, flowers and mascot hang directly on the
 * panel, so they can show while the result panel uiRoot is still hidden. Pack and daily parts are
 * built side by side, often at the same positions, and it is left to the handler which of them are
 * active. Node names matter: the star animation finds its targets by path.
 */
#include "play/ClearPopupLayout.h"

#include "economy/CoinViewItem.h"
#include "economy/CoinViewItemLayout.h"
#include "economy/EconomyLayoutParts.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeBoxLayout.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoClearPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vector2 kPanelSize{640.0f, 980.0f};
constexpr engine::Vector2 kButtonSize{250.0f, 100.0f};
constexpr float kButtonRow = -3.75f;
// Distance of a paired button from the panel's middle: the left one stands at -1.45, the right one
// at 1.45.
constexpr float kButtonX = 1.45f;
constexpr float kTitleY = 4.2f;
constexpr float kStarsY = 2.9f;
constexpr float kCollectY = 0.85f;
constexpr float kBoxesY = -0.7f;
constexpr float kCoinY = -2.55f;
constexpr float kDailyBoxGap = 2.0f;
// The mascot starts hidden at its root and pops up into the panel's top left corner; the root's scale keeps it
// clear of the title and the stars.
constexpr engine::Vector3 kTobbinRoot{-1.3f, 1.8f, -0.1f};
// Offsets inside the mascot's root shrink by this factor too, so the light behind the landing spot
// multiplies kTobbinPopX and kTobbinPopY by it before adding the root's position.
constexpr float kTobbinScale = 0.55f;
// The star pops: each earned star grows in, one after the other.
constexpr float kStarPopGap = 0.3f;
// Equal to the gap, so a star starts growing just as the one before it settles: the three run 0 to
// 0.3, 0.3 to 0.6 and 0.6 to 0.9 s.
constexpr float kStarPopTime = 0.3f;

// The position is local to the parent, so moving a parent carries its whole group along.
engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector3 position = {0.0f, 0.0f, 0.0f}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A button whose caption is its child "Text", so the handler can find and change it by that name.
engine::GameObject* AnswerButton(engine::Transform* parent, const char* name, const Atlas& ui, const char* frame,
                                 float x, const std::string& caption, VoClearPopupHandler* handler,
                                 std::function<void()> onClick) {
    engine::ToolkitButton* button =
        AddPopupButton(parent, name, ui, frame, {x, kButtonRow, -0.01f}, kButtonSize, "", handler, std::move(onClick));
    AddLabelObject(button->transform(), "Text", {0.0f, 0.06f, -0.01f}, caption, 36, kWhite);
    return button->gameObject();
}

// The star mark i: an empty star with the filled one in front, which the star animation grows in.
engine::GameObject* StarMark(engine::Transform* parent, int i, const Atlas& ui) {
    // The marks stand at x -1.6, 0 and 1.6. Their names, and the children "off" and "on", are the
    // paths the animation tracks use; renaming one here means renaming it in BuildStarAnimation.
    engine::GameObject* mark = Node(("star" + std::to_string(i)).c_str(), parent, {-1.6f + 1.6f * i, 0.0f, 0.0f});
    for (const auto& [child, frame, z] :
         {std::tuple{"off", "star_empty", 0.0f}, std::tuple{"on", "star_filled", -0.01f}}) {
        auto* sprite = Node(child, mark->transform(), {0.0f, 0.0f, z})->AddComponent<engine::Sprite>();
        // Without the atlas the sprite only lacks its picture; the node still exists, so the
        // animation paths and the handler's pointers hold.
        if (ui != nullptr)
            sprite->SetSprite(ui, frame);
        sprite->SetDimensions({130.0f, 130.0f});
    }
    return mark;
}

// The star animation on the marks' parent: at rest every filled star is shrunk away; the trigger "starN" grows
// the first N in one after the other, and the empty marks left over give a small beat.
void BuildStarAnimation(engine::Animator& animator) {
    // A clip of zero length with one key per star: it only holds the filled stars at scale 0.
    auto rest = std::make_shared<engine::AnimationClip>("clear_stars_rest", 0.0f);
    for (int i = 0; i < 3; ++i)
        rest->AddTrack(engine::AnimationTrack::Scale("star" + std::to_string(i) + "/on").AddKey(0.0f, 0.0f));
    animator.AddState("rest", rest);
    // Runs from 0 to 3 inclusive, as a clear may be shown with no star at all, giving the states
    // "star0" to "star3". These names count stars, whereas the node names "star0" to "star2" are
    // indices.
    for (int count = 0; count <= 3; ++count) {
        std::vector<engine::AnimationTrack> tracks;
        for (int i = 0; i < 3; ++i) {
            const std::string mark = "star" + std::to_string(i);
            const float at = kStarPopGap * static_cast<float>(i);
            if (i < count) {
                // The star waits at 0 until its turn, overshoots to 1.25 and settles at 1. Star 1
                // stays hidden until 0.3 s, peaks at 0.48 s and rests from 0.6 s.
                tracks.push_back(engine::AnimationTrack::Scale(mark + "/on")
                                     .AddKey(0.0f, 0.0f)
                                     .AddKey(at, 0.0f)
                                     .AddKey(at + kStarPopTime * 0.6f, 1.25f)
                                     .AddKey(at + kStarPopTime, 1.0f));
            } else {
                // The filled star is keyed to 0 here too, so a star grown by an earlier trigger is
                // hidden again.
                tracks.push_back(engine::AnimationTrack::Scale(mark + "/on").AddKey(0.0f, 0.0f));
                // The beat starts when the last earned star has settled. With one star earned,
                // marks 1 and 2 stay at full size until 0.3 s, dip to 0.85 at 0.45 s and are back
                // at 0.6 s. With none earned the dip starts at once.
                const float beat = kStarPopGap * static_cast<float>(count);
                tracks.push_back(engine::AnimationTrack::Scale(mark + "/off")
                                     .AddKey(0.0f, 1.0f)
                                     .AddKey(beat, 1.0f)
                                     .AddKey(beat + 0.15f, 0.85f)
                                     .AddKey(beat + 0.3f, 1.0f));
            }
        }
        const std::string state = "star" + std::to_string(count);
        animator.AddState(state, std::make_shared<engine::AnimationClip>("clear_" + state, std::move(tracks)));
        animator.AddTrigger(state);
        // State and trigger share one name, and the transition leaves from any state, so a count
        // can be triggered from "rest" or from another count.
        animator.AddAnyStateTransition(state).OnTrigger(state);
    }
    // Until a trigger fires, only the empty stars are seen.
    animator.SetDefaultState("rest");
}

// A burst of particles of a results frame.
engine::ParticleSystem* Burst(engine::Transform* parent, const char* name, engine::Vector3 position,
                              const Atlas& results, const char* frame) {
    // Only places the effect and sets its picture; timing, speed and amount are up to the caller.
    auto* effect = Node(name, parent, position)->AddComponent<engine::ParticleSystem>();
    if (results != nullptr)
        effect->SetSprite(results, frame);
    return effect;
}

// A row: its caption at the left, then pictures 0.95 apart.
engine::GameObject* Row(engine::Transform* parent, const char* name, const char* caption) {
    // Both rows are placed at kCollectY, so they would cover each other if active together.
    engine::GameObject* row = Node(name, parent, {0.0f, kCollectY, 0.0f});
    AddLabelObject(row->transform(), "caption", {-1.75f, 0.02f, 0.0f}, caption, 30, kPopupInk);
    return row;
}

// The pack level's row: one picture per collectable the level may give, each on its slot.
engine::GameObject* BuildCollectNor(engine::Transform* parent, const Atlas& results, VoClearPopupHandler* handler) {
    engine::GameObject* row = Row(parent, "collectNor", "COLLECT");
    const Atlas collect = engine::SpriteCollection::Get("atlases/collect");
    for (int i = 0; i < 3; ++i) {
        // The pictures stand at x -0.3, 0.65 and 1.6, and all start on the same frame.
        engine::Sprite* picture = AddPicture(row->transform(), ("img" + std::to_string(i)).c_str(), collect, "c_0_0",
                                             {-0.3f + 0.95f * static_cast<float>(i), 0.0f, -0.01f}, {70.0f, 70.0f});
        // The slot is a child of its picture, so it moves and hides with it; the positive z puts
        // it behind.
        AddPicture(picture->transform(), "slot", results, "clear_collect_slot", {0.0f, 0.0f, 0.01f}, {86.0f, 86.0f});
        handler->collectNorImg[static_cast<std::size_t>(i)] = picture;
    }
    return row;
}

// The daily level's row: what its boxes hold, coins and boosters.
engine::GameObject* BuildCollectDaily(engine::Transform* parent, const Atlas& results) {
    engine::GameObject* row = Row(parent, "collectDaily", "PRIZES");
    const Atlas economy = engine::SpriteCollection::Get("atlases/economy");
    // Each frame name also serves as its picture's node name. The handler gets no pointers to
    // these pictures, only the row as a whole.
    const char* frames[] = {"icon_top_coin", "icon_game_hint", "icon_game_shuffer", "icon_game_bomb"};
    for (int i = 0; i < 4; ++i) {
        // Gives x -0.55, 0.35, 1.25 and 2.15.
        const engine::Vector3 at{-0.55f + 0.9f * static_cast<float>(i), 0.0f, -0.01f};
        engine::Sprite* picture = AddPicture(row->transform(), frames[i], economy, frames[i], at, {62.0f, 62.0f});
        AddPicture(picture->transform(), "slot", results, "clear_collect_slot", {0.0f, 0.0f, 0.01f}, {80.0f, 80.0f});
    }
    return row;
}

// Returns null when the template cannot be instantiated, and the handler's entry for that box is
// then null.
PrizeBox* Box(engine::Transform* parent, int index, float x) {
    engine::GameObject* object = engine::Templates::Instantiate(PrizeBox::kTemplateName, parent);
    if (object == nullptr)
        return nullptr;
    object->SetName("box" + std::to_string(index));
    object->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    // Switched on explicitly, so the box does not depend on the active state the template hands
    // down.
    object->SetActive(true);
    return object->GetComponent<PrizeBox>();
}

void BuildBoxes(engine::Transform* parent, VoClearPopupHandler* handler) {
    // Has to run before the first Box call, which instantiates the template by name.
    RegisterPrizeBoxTemplates();
    // The daily boxes stand at x -2, 0 and 2. The pack box below takes the middle at the same
    // height, so the two groups sit in separate roots that can be switched as a whole.
    engine::GameObject* three = Node("prizeThree", parent, {0.0f, kBoxesY, -0.02f});
    for (int i = 0; i < 3; ++i)
        handler->prizeBoxes[static_cast<std::size_t>(i)] =
            Box(three->transform(), i, kDailyBoxGap * static_cast<float>(i - 1));
    engine::GameObject* one = Node("prizeOne", parent, {0.0f, kBoxesY, -0.02f});
    handler->prizeBoxes[VoClearPopupHandler::kPackBox] = Box(one->transform(), 3, 0.0f);
    handler->prizeThree = three;
    handler->prizeOne = one;
}

// The pack level's reward: its box doubled after a rewarded advertisement.
void BuildReward(engine::Transform* parent, const Atlas& results, VoClearPopupHandler* handler) {
    engine::GameObject* reward = Node("rewardRoot", parent);
    // Takes the left place of the button row, the same spot as "Replay" in the daily layout, with
    // "Next" to its right.
    engine::ToolkitButton* button =
        AddPopupButton(reward->transform(), "adBtn", results, "clear_reward_button", {-kButtonX, kButtonRow, -0.01f},
                       kButtonSize, "", handler, [handler] { handler->OnClickRewardButton(); });
    AddIcon(button->transform(), "video", engine::SpriteCollection::Get("atlases/economy"), "icon_video",
            {-0.62f, 0.05f, -0.01f}, 0.55f);
    // The caption is a child named "Text", as on the answer buttons.
    AddLabelObject(button->transform(), "Text", {0.2f, 0.06f, -0.01f}, "x2", 40, kWhite);
    handler->rewardRoot = reward;
    handler->adBtn = button->gameObject();
}

// A layout's buttons: "PerfectRoot" and "RetryRoot", each with the main answer; a daily level's "RetryRoot" has
// "Replay" beside it.
engine::GameObject* AnswerRoots(engine::Transform* parent, const char* name, const char* main, const char* frame,
                                const Atlas& ui, VoClearPopupHandler* handler, bool withReplay, float mainX,
                                const std::function<void()>& onMain) {
    // Both roots hold a button of the same name, so a lookup by name has to go through the root.
    // "Next" stands at 1.45 in both, leaving the left side to the reward button; "Close" is
    // centred in "PerfectRoot" and moves to 1.45 in "RetryRoot" to make room for "Replay".
    engine::GameObject* buttons = Node(name, parent);
    AnswerButton(Node("PerfectRoot", buttons->transform())->transform(), main, ui, frame, withReplay ? 0.0f : mainX,
                 main, handler, onMain);
    engine::Transform* retry = Node("RetryRoot", buttons->transform())->transform();
    if (withReplay)
        AnswerButton(retry, "Replay", ui, "button_orange", -kButtonX, "Replay", handler,
                     [handler] { handler->OnClickReplay(); });
    AnswerButton(retry, main, ui, frame, mainX, main, handler, onMain);
    return buttons;
}

} // namespace

VoClearPopupHandler* BuildClearPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoClearPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", kPanelSize, 0.6f);
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    const Atlas results = engine::SpriteCollection::Get("atlases/results");
    engine::Transform* panel = shell.panel->transform();
    // Needed before any button is built, as their callbacks keep this pointer.
    auto* handler = AddPopupHandler<VoClearPopupHandler>(shell);

    handler->lvNumTitle = AddLabelObject(panel, "lvNumTitle", {0.0f, kTitleY, -0.01f}, "", 48, kPopupInk);
    engine::GameObject* stars = Node("stars", panel, {0.0f, kStarsY, -0.01f});
    for (int i = 0; i < 3; ++i)
        handler->starMarks[static_cast<std::size_t>(i)] = StarMark(stars->transform(), i, ui);
    // Sits on the marks' parent because the track paths, such as "star0/on", start from there.
    auto* animator = stars->AddComponent<engine::Animator>();
    BuildStarAnimation(*animator);
    handler->uiAnimator = animator;

    // The pack level's flowers, one at each end of the star row.
    engine::GameObject* deco = Node("decoRoot", panel, {0.0f, kStarsY, -0.02f});
    for (const float x : {-2.65f, 2.65f})
        AddPicture(deco->transform(), x < 0.0f ? "flowerL" : "flowerR", results, "clear_deco_flower", {x, 0.1f, 0.0f},
                   {72.0f, 72.0f});
    handler->decoRoot = deco;

    // Petals drifting down over the panel while the stars come.
    engine::ParticleSystem* flowers = Burst(panel, "flowerEffect", {0.0f, 3.6f, -0.05f}, results, "clear_flower");
    flowers->SetDuration(2.0f);
    flowers->SetLoop(true);
    flowers->SetStartLifetime(1.6f, 2.4f);
    flowers->SetStartSpeed(0.8f, 1.8f);
    flowers->SetStartSize(0.2f, 0.35f);
    flowers->SetGravityModifier(0.15f);
    flowers->SetEmissionRate(5.0f);
    flowers->AddBurst(0.0f, 8);
    // They drift on for as long as the result shows: the window rests around them.
    flowers->SetDecorativeMotion(true);
    handler->flowerEffect = flowers;

    // A child of the panel rather than of uiRoot, so the mascot does not depend on the result
    // panel being shown.
    engine::GameObject* tobbinRoot = Node("tobbinRoot", panel, kTobbinRoot);
    tobbinRoot->transform()->SetLocalScale({kTobbinScale, kTobbinScale, 1.0f});
    handler->tobbinRoot = tobbinRoot;

    // Whatever is built under this node stays out of sight until the handler activates it; parts
    // needed during the star sequence belong on the panel instead.
    engine::GameObject* uiRoot = Node("uiRoot", panel, {0.0f, 0.0f, -0.01f});
    engine::Transform* result = uiRoot->transform();
    handler->uiRoot = uiRoot;
    // A soft light where the mascot lands.
    AddPicture(result, "tobbinBack", results, "clear_tobbin_back",
               {kTobbinRoot.x + kTobbinScale * VoClearPopupHandler::kTobbinPopX,
                kTobbinRoot.y + kTobbinScale * VoClearPopupHandler::kTobbinPopY, 0.02f},
               {130.0f, 130.0f});
    handler->scoreText = AddLabelObject(result, "scoreText", {0.0f, 1.75f, 0.0f}, "0", 56, kPopupInk);

    handler->collectNor = BuildCollectNor(result, results, handler);
    handler->collectDaily = BuildCollectDaily(result, results);

    BuildBoxes(result, handler);

    // The counter the prizes fly into, and the sparkle as they are counted in.
    CoinViewItem* coins = BuildCoinViewItem(result, {0.0f, kCoinY, -0.03f});
    handler->coinViewItem = coins;
    // Relies on the counter having a child named "coin"; the prizes fly to that icon, not to the
    // counter's middle.
    handler->prizeDest = coins->transform()->Find("coin")->gameObject();
    // A child of the counter, so it cannot be seen while the counter is inactive.
    engine::ParticleSystem* sparkle =
        Burst(coins->transform(), "itemGetParticle", {-0.72f, 0.0f, -0.03f}, results, "clear_get_spark");
    sparkle->SetDuration(0.3f);
    sparkle->SetStartLifetime(0.3f, 0.6f);
    sparkle->SetStartSpeed(1.5f, 3.0f);
    sparkle->SetStartSize(0.12f, 0.22f);
    sparkle->AddBurst(0.0f, 24);
    handler->itemGetParticle = sparkle;

    BuildReward(result, results, handler);
    handler->normalBtnRoot = AnswerRoots(result, "normalBtnRoot", "Next", "button_green", ui, handler, false, kButtonX,
                                         [handler] { handler->OnClickNextButton(); });
    handler->dailyBtnRoot = AnswerRoots(result, "dailyBtnRoot", "Close", "button_blue", ui, handler, true, kButtonX,
                                        [handler] { handler->OnClickClose(); });

    // The pack level's close button, at the panel's top right corner.
    engine::ToolkitButton* closeButton =
        AddPopupButton(result, "closeButton", ui, "icon_close", {2.65f, 4.35f, 0.0f}, {90.0f, 90.0f}, "", handler,
                       [handler] { handler->OnClickCloseButton(); });
    // Lies outside both answer roots, so switching those leaves it as it is; the handler has this
    // separate pointer for it.
    handler->closeButton = closeButton->gameObject();

    // The two answer roots overlap, so neither is on by default. Activating uiRoot alone shows no
    // answer button and no coin counter: each has to be switched on itself.
    handler->normalBtnRoot->SetActive(false);
    handler->dailyBtnRoot->SetActive(false);
    coins->gameObject()->SetActive(false);
    uiRoot->SetActive(false);
    // Comes last, when the whole tree is in place.
    FinishPopupShell(shell, layer);
    return handler;
}
