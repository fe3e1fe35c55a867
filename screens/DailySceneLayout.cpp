/*
 * Builds the daily challenge screen and wires it to its handler. The screen frame comes first,
 * then the handler, then each row from top to bottom; the parts that change later are stored in
 * the handler or in the prize items, and the buttons call back into them. Texts that depend on the
 * month or the prize start empty here. The day cells are not placed in the scene: a template for
 * them is registered, and the handler gets the node they belong under. Sizes of frames and buttons
 * are in pixels at 100 to a unit, while positions are in units.
 */
#include "screens/DailySceneLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/AppConfig.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/DayItem.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/TopBarLayout.h"
#include "screens/VoDailyGameRewardItem.h"
#include "screens/VoDailySceneHandler.h"

#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

constexpr const char* kAtlasName = "atlases/daily";
// A lower z lies nearer the viewer here, so controls sit in front of the board, which is at z 0.
constexpr float kButtonZ = -0.1f;

// The calendar's grid is 1.25 units a column and 1 a row in the cells' own space, drawn at this scale.
constexpr float kCalendarScale = 0.75f;
// Shared by the weekday header and the cells' parent, which must keep the same position and scale
// or the columns would drift from their headings.
constexpr Vector3 kCalendarPosition{-0.06f, 1.75f, -0.1f};
// A cell is slightly smaller than its grid step of 1.25 by 1, which leaves gaps of 0.05 between
// columns and 0.06 between rows before scaling.
constexpr float kCellWidth = 1.2f;
constexpr float kCellHeight = 0.94f;
constexpr engine::Color kCalendarInk{134 / 255.0f, 96 / 255.0f, 49 / 255.0f, 1.0f};

// The day cell: its tinted background, the day's number, and three stars in place of the number once cleared.
GameObject* BuildDayItemTemplate() {
    const Atlas atlas = engine::SpriteCollection::Get(kAtlasName);
    GameObject* cell = GameObject::Create("dayitem");
    // The tap area equals the drawn background: 1.2 by 0.94 units here, 120 by 94 pixels for the
    // frame below.
    cell->AddComponent<engine::BoxCollider>()->SetSize({kCellWidth, kCellHeight, 0.0f});
    auto* tap = cell->AddComponent<engine::TapItem>();
    // The cell sends the click message to itself, where the DayItem component sits to receive it.
    tap->SetSendMessageTarget(cell);
    tap->SetClickMessage(DayItem::kClickMessage);
    auto* item = cell->AddComponent<DayItem>();

    GameObject* bg = AddNode(cell->transform(), "bg", {0.0f, 0.0f, 0.0f});
    item->bg = AddSlicedFrame(bg, atlas, "daily_cell", {kCellWidth * 100.0f, kCellHeight * 100.0f});
    item->dayText = AddLabelObject(cell->transform(), "dayText", {0.0f, 0.0f, -0.01f}, "", 44, kCalendarInk);

    GameObject* starRoot = AddNode(cell->transform(), "starRoot", {0.0f, 0.0f, -0.01f});
    const float starX[] = {-0.36f, 0.0f, 0.36f};
    const float starY[] = {-0.05f, 0.12f, -0.05f};
    // The stars run left to right as "star1" to "star3", the middle one raised. Each is 0.01
    // nearer than the one before (z 0, -0.01, -0.02), so overlapping edges have a fixed order.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = AddNode(starRoot->transform(), ("star" + std::to_string(i + 1)).c_str(),
                                   {starX[i], starY[i], -0.01f * static_cast<float>(i)});
        item->stars.emplace_back(AddSprite(star, atlas, "icon_star_gray"));
    }
    // A new cell starts with its stars hidden, since they take the place of the number.
    starRoot->SetActive(false);
    item->starRoot = starRoot;
    return cell;
}

// One prize slot, top to bottom: the days it needs, the picture with its amount beside it, the claim button (or
// the claimed stamp). The picture is fitted whole into the band between the caption and the button.
constexpr float kSlotWidth = 2.0f;
constexpr float kSlotHeight = 1.85f;
// Heights are measured from the slot's centre, with the plate reaching from -0.925 to 0.925. The
// claim button covers -0.82 to -0.22 and the picture box -0.14 to 0.36, so 0.08 stays free between
// them and the caption sits above both. Changing one of these values means checking its
// neighbours.
constexpr float kCaptionY = 0.6f;
constexpr float kClaimY = -0.52f;
constexpr float kClaimHeight = 0.6f;
constexpr float kPictureY = 0.11f;
constexpr engine::Vector2 kPictureBox{0.8f, 0.5f};

// Creates one slot and stores its changing parts in the VoDailyGameRewardItem, which also receives
// the claim click. The caption and amount are left empty and the picture has no image yet.
VoDailyGameRewardItem* BuildPrizeSlot(engine::Transform* parent, const char* name, Vector3 position,
                                      const ScreenFrame& frame, const Atlas& atlas) {
    GameObject* slot = AddNode(parent, name, position);
    auto* prize = slot->AddComponent<VoDailyGameRewardItem>();
    AddSlicedFrame(AddNode(slot->transform(), "plate", {0.0f, 0.0f, 0.0f}), atlas, "daily_slot",
                   {kSlotWidth * 100.0f, kSlotHeight * 100.0f});
    prize->dayText = AddLabelObject(slot->transform(), "dayText", {0.0f, kCaptionY, -0.01f}, "", 26, kPopupInk);
    // The item gets the box and both picture places, so it can centre the picture when there is no
    // amount to show. The slot is built with the picture beside the amount.
    prize->pictureBox = kPictureBox;
    prize->pictureBesideAmount = {-0.45f, kPictureY, -0.01f};
    prize->pictureAlone = {0.0f, kPictureY, -0.01f};
    GameObject* image = AddNode(slot->transform(), "rewardImage", prize->pictureBesideAmount);
    prize->rewardImage = image->AddComponent<engine::Sprite>();
    // The pill below is a child of this label, so it moves and hides with it, and its positive z
    // puts it behind the text. At 0.9 wide around 0.42 it starts at -0.03, just clear of the
    // picture box, which ends at -0.05.
    prize->rewardAmount =
        AddLabelObject(slot->transform(), "rewardAmount", {0.42f, kPictureY, -0.01f}, "", 30, engine::Color::white());
    // White text needs a dark backing on the light plate: the amount sits on its own dark pill.
    AddSlicedFrame(AddNode(prize->rewardAmount->transform(), "pill", {0.0f, 0.0f, 0.005f}), atlas, "daily_pill",
                   {90.0f, 44.0f});

    engine::ToolkitButton* claim =
        AddScreenButton(slot->transform(), "claimBtn", frame, "button_orange", {0.0f, kClaimY, -0.02f},
                        {176.0f, kClaimHeight * 100.0f}, "CLAIM", prize, [prize](engine::ToolkitButton* button) {
                            // A call whose button reports itself pressed is ignored; a call
                            // without a button counts as a click.
                            if (button == nullptr || !button->isPressed())
                                prize->OnClickClaim();
                        });
    prize->claimBtnRoot = claim->gameObject();

    // The claimed text takes the same place as the claim button, so the two are meant to be shown
    // in turn.
    GameObject* claimed = AddNode(slot->transform(), "claimedRoot", {0.0f, kClaimY, -0.02f});
    AddLabelObject(claimed->transform(), "claimedText", {0.0f, 0.0f, 0.0f}, "CLAIMED", 28, kPopupInk);
    prize->claimedRoot = claimed;
    // The stamp lies in front of the button (-0.03 against -0.02), and the effect in front of the
    // stamp.
    GameObject* stamp = AddNode(slot->transform(), "stateImage", {0.0f, 0.05f, -0.03f});
    prize->stateImage = AddSprite(stamp, atlas, "daily_claimed");
    GameObject* effect = AddNode(slot->transform(), "claimEffect", {0.0f, 0.0f, -0.04f});
    prize->claimEffect = effect->AddComponent<engine::ParticleSystem>();
    return prize;
}

} // namespace

void RegisterDayItemTemplate() {
    // The check makes repeated calls harmless, so each build of the scene can ask for the template
    // first.
    if (!engine::Templates::Contains("Pool/dayitem"))
        engine::Templates::Register("Pool/dayitem", BuildDayItemTemplate);
}

VoDailySceneHandler* BuildDailyScene(engine::Transform* gameSceneRoot, int layer) {
    // The template has to exist before the handler takes its first cell from the pool.
    RegisterDayItemTemplate();
    const Atlas atlas = engine::SpriteCollection::Get(kAtlasName);
    const ScreenFrame frame =
        BuildScreenFrame(VoDailySceneHandler::kSceneName, gameSceneRoot, layer, "DAILY CHALLENGE", 4.75f);
    engine::Transform* root = frame.built.member->transform();
    auto* handler = frame.built.member->AddComponent<VoDailySceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    // The hearts, stars and coins beside the back button, a little smaller so that both fit the row.
    GameObject* topBar = BuildTopBar(root, {0.93f, 5.62f, kButtonZ});
    topBar->transform()->SetLocalScale({0.76f, 0.76f, 1.0f});
    // The top bar and the help button are tied to the top safe edge and the bottom buttons to the
    // lower one. The calendar, prizes and progress bar between them keep their fixed places.
    AnchorToSafeEdge(topBar, frame.built.cam, AdaptDir::Top);
    AnchorToSafeEdge(AddScreenButton(root, "helpBtn", frame, "button_blue", {3.0f, 4.75f, kButtonZ}, {96.0f, 96.0f},
                                     "?", handler,
                                     [handler](engine::ToolkitButton* button) { handler->OnClickHelp(button); })
                         ->gameObject(),
                     frame.built.cam, AdaptDir::Top);

    // The month row.
    constexpr float kMonthY = 3.9f;
    handler->monthNameText = AddLabelObject(root, "monthName", {-0.5f, kMonthY, kButtonZ}, "", 46, kPopupInk);
    handler->yearNameText = AddLabelObject(root, "yearName", {1.3f, kMonthY, kButtonZ}, "", 46, kPopupInk);
    // The handler keeps the objects of both page buttons, not just their callbacks, so it can
    // switch them on and off.
    handler->leftBtn =
        AddScreenButton(root, "leftBtn", frame, "button_blue", {-2.85f, kMonthY, kButtonZ}, {120.0f, 96.0f}, "<",
                        handler, [handler](engine::ToolkitButton* button) { handler->OnClickLeft(button); })
            ->gameObject();
    handler->rightBtn =
        AddScreenButton(root, "rightBtn", frame, "button_blue", {2.85f, kMonthY, kButtonZ}, {120.0f, 96.0f}, ">",
                        handler, [handler](engine::ToolkitButton* button) { handler->OnClickRight(button); })
            ->gameObject();

    // The calendar: its board, the weekday header and the cells' parent, all in the grid's own space.
    GameObject* board = AddNode(root, "calendarBoard", {0.0f, 0.83f, 0.0f});
    // The board is 7 by 5.05 units and covers y from -1.695 to 3.355. The weekday header lands at
    // 1.75 + 1.75 * 0.75 = 3.06, inside its top edge.
    AddSlicedFrame(board, atlas, "daily_board", {700.0f, 505.0f});
    GameObject* weekdays = AddNode(root, "weekdays", kCalendarPosition);
    weekdays->transform()->SetLocalScale({kCalendarScale, kCalendarScale, 1.0f});
    const char* const names[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i) {
        // Column x is 1.25 * i - 3.67, so it runs from -3.67 to 3.83. Scaled by 0.75 and moved by
        // -0.06 this gives -2.8125 to 2.8125, which is why the odd-looking offsets still centre
        // the grid on the screen. Column 0, Sunday, is drawn in red.
        AddLabelObject(weekdays->transform(), ("weekday" + std::to_string(i)).c_str(),
                       {static_cast<float>(i) * 1.25f - 3.67f, 1.75f, 0.0f}, names[i], 40,
                       i == 0 ? engine::Color{0.78f, 0.25f, 0.2f, 1.0f} : kCalendarInk);
    }
    // The cells get a node of their own, so clearing or refilling it does not touch the weekday
    // labels.
    GameObject* calendar = AddNode(root, "calendarRoot", kCalendarPosition);
    calendar->transform()->SetLocalScale({kCalendarScale, kCalendarScale, 1.0f});
    handler->calendarRoot = calendar->transform();

    // The three prizes.
    constexpr float kPrizeY = -2.72f;
    const char* const slots[] = {"prize0", "prize1", "prize2"};
    for (int i = 0; i < 3; ++i) {
        // The slots sit at x -2.3, 0 and 2.3. Being 2 wide they leave gaps of 0.3, and their top
        // at -1.795 stays 0.1 below the board. The array index follows the order from left to
        // right.
        handler->prizeItems[static_cast<std::size_t>(i)] =
            BuildPrizeSlot(root, slots[i], {static_cast<float>(i - 1) * 2.3f, kPrizeY, kButtonZ}, frame, atlas);
    }

    // The month's progress.
    constexpr float kProgressY = -4.0f;
    constexpr float kBarWidth = 4.6f;
    GameObject* barBack = AddNode(root, "prizePrgBg", {-0.4f, kProgressY, kButtonZ});
    // The backing is 8 pixels wider and 10 taller than the fill, which leaves a thin rim around
    // the full bar.
    AddSlicedFrame(barBack, atlas, "daily_bar_bg", {kBarWidth * 100.0f + 8.0f, 40.0f});
    GameObject* barObject = AddNode(root, "prizePrgBar", {-0.4f, kProgressY, kButtonZ - 0.01f});
    engine::Sprite* fill = AddSlicedFrame(barObject, atlas, "daily_bar_fill", {kBarWidth * 100.0f, 30.0f});
    auto* bar = barObject->AddComponent<engine::ProgressBar>();
    bar->SetFillSprite(fill);
    // The bar starts empty to agree with the "0%" beside it.
    bar->SetValue(0.0f);
    handler->prizePrgBar = bar;
    handler->prizePrgTxt = AddLabelObject(root, "prizePrgTxt", {2.55f, kProgressY, kButtonZ}, "0%", 36, kPopupInk);

    engine::ToolkitButton* play =
        AddScreenButton(root, "startBtn", frame, "button_green", {0.0f, -4.9f, kButtonZ}, {300.0f, 90.0f}, "PLAY",
                        handler, [handler](engine::ToolkitButton* button) { handler->OnClickPlay(button); });
    handler->startBtn = play->gameObject();
    // The caption is the button's child named "label"; its TextMesh is kept so the handler can
    // change the word on the button.
    handler->startBtnText = play->transform()->Find("label")->gameObject()->GetComponent<engine::TextMesh>();
    AnchorToSafeEdge(play->gameObject(), frame.built.cam, AdaptDir::Bottom);
    // The free play beside it is for developers only: in a release it would skip the heart and the advertisement.
    if (AppConfig::IsDebug()) {
        // At 1.5 wide around x 2.6 this button starts at 1.85, clear of the play button, which
        // ends at 1.5.
        AnchorToSafeEdge(AddScreenButton(root, "adStartBtn", frame, "button_grey", {2.6f, -4.9f, kButtonZ},
                                         {150.0f, 90.0f}, "FREE", handler,
                                         [handler](engine::ToolkitButton* button) { handler->OnClickAdPlay(button); })
                             ->gameObject(),
                         frame.built.cam, AdaptDir::Bottom);
    }

    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    // Finishing comes last, once every part is in the tree.
    FinishScreenFrame(frame, layer);
    return handler;
}
