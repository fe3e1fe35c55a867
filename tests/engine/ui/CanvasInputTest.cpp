#include "CanvasFixture.h"

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace canvastest {
namespace {

using engine::Button;
using engine::PointerPhase;
using engine::Rect;
using engine::Vector2;

// A button that answers every primary click itself, interactable or not.
class AlwaysClickButton : public Button {
public:
    void OnPointerClick(const engine::PointerEventData& data) override {
        if (data.button == 0 && isActiveAndEnabled()) {
            onClick.Raise();
        }
    }
};

class CanvasInputTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        canvas = MakeCanvas();
    }
    Button* MakeButton(const std::string& name, Rect area, engine::Transform* parent = nullptr) {
        engine::Image* image = MakeImage(name, parent != nullptr ? parent : canvas->transform(), area);
        Button* b = image->gameObject()->AddComponent<Button>();
        b->onClick.Add(Recorder(name));
        return b;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasInputTest, ButtonClicksWhenThePointerGoesUpOverIt) {
    Button* ok = MakeButton("ok", {100, 100, 200, 100});
    TapAt({150, 150});
    TapAt({350, 150}); // beside it
    EXPECT_EQ(trace, Strings({"ok"}));

    // Pressed, dragged off and released elsewhere: no click.
    Touch({150, 150}, PointerPhase::Down);
    EXPECT_TRUE(ok->isPressed());
    Touch({500, 500}, PointerPhase::Move);
    Touch({500, 500}, PointerPhase::Up);
    EXPECT_FALSE(ok->isPressed());
    EXPECT_EQ(trace, Strings({"ok"}));

    // The input mask cancels a held pointer: the press ends without a click.
    Touch({150, 150}, PointerPhase::Down);
    engine::TapRouter::SetInputMasked(true);
    engine::Engine::Step();
    EXPECT_FALSE(ok->isPressed());
    engine::TapRouter::SetInputMasked(false);
    Touch({150, 150}, PointerPhase::Up);
    EXPECT_EQ(trace, Strings({"ok"}));

    // The secondary mouse button does not click.
    engine::Input::FeedMouseButton(1, {150, 150}, true);
    engine::Engine::Step();
    engine::Input::FeedMouseButton(1, {150, 150}, false);
    engine::Engine::Step();
    EXPECT_EQ(trace, Strings({"ok"}));
}

TEST_F(CanvasInputTest, TheTopmostGraphicThatTakesPointersWins) {
    // "b" is the later sibling, so it lies on top where they overlap (200..300).
    MakeButton("a", {100, 100, 200, 100});
    Button* b = MakeButton("b", {200, 100, 200, 100});
    TapAt({250, 150});
    TapAt({150, 150});
    // A child graphic of a button reaches that button.
    MakeImage("icon", b->transform(), {150, 0, 20, 20});
    TapAt({355, 105});
    EXPECT_EQ(trace, Strings({"b", "a", "b"}));

    // A graphic that does not take pointers lets them through.
    trace.clear();
    b->GetComponent<engine::Image>()->SetRaycastTarget(false);
    TapAt({250, 150});
    // A higher sort order canvas lies over this one wherever they overlap.
    engine::Canvas* over = MakeCanvas("over");
    over->SetSortingOrder(10);
    MakeButton("c", {0, 0, 720, 300}, over->transform());
    canvas->SetSortingOrder(5);
    TapAt({250, 150});
    EXPECT_EQ(trace, Strings({"a", "c"}));
}

TEST_F(CanvasInputTest, ClonedButtonKeepsItsLookAndSettingsButNotTheTemplatesListeners) {
    Button* templ = MakeButton("template", {0, 0, 100, 100});
    templ->SetInteractable(false);
    engine::GameObject* copy = engine::Instantiate(templ->gameObject(), canvas->transform());
    Button* clone = copy->GetComponent<Button>();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->interactable());
    clone->SetInteractable(true);
    clone->onClick.Add(Recorder("clone"));
    copy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, 0});
    TapAt({250, 50});
    EXPECT_EQ(trace, Strings({"clone"}));
}

TEST_F(CanvasInputTest, NonInteractableButtonsStayQuietUnlessTheyAnswerClicksThemselves) {
    Button* plain = MakeButton("plain", {0, 0, 100, 100});
    plain->SetInteractable(false);
    engine::Image* image = MakeImage("own", canvas->transform(), {200, 0, 100, 100});
    auto* own = image->gameObject()->AddComponent<AlwaysClickButton>();
    own->onClick.Add(Recorder("own"));
    own->SetInteractable(false);
    TapAt({50, 50});
    TapAt({250, 50});
    EXPECT_EQ(trace, Strings({"own"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(CanvasInputTest, CanvasGroupsDecideWhatIsInteractableAndWhatTakesPointers) {
    MakeButton("under", {0, 0, 300, 300});
    engine::RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0, 300, 300});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    Button* top = MakeButton("top", {0, 0, 300, 300}, panel->transform());

    group->SetInteractable(false);
    EXPECT_FALSE(top->IsInteractable());
    TapAt({50, 50}); // reaches "top", which may not answer
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    TapAt({50, 50}); // passes through the group to "under"
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0);
    TapAt({50, 50}); // a faded group still takes pointers
    EXPECT_EQ(trace, Strings({"under", "top"}));
}

TEST_F(CanvasInputTest, TheCanvasTakesThePointerBeforeTheScene) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    // A scene tap item over the whole lower half of the screen.
    engine::GameObject* box = engine::GameObject::Create("box");
    box->transform()->SetPosition({0, -3.2f, 0});
    box->AddComponent<engine::BoxCollider>()->SetSize({7.2f, 6.4f, 1});
    auto* item = box->AddComponent<engine::TapItem>();
    item->onPress.Add(engine::Delegate<engine::TapItem*>::Static(
        "press", [this](engine::TapItem*) { trace.push_back("scene press"); }));
    // The page input catcher: a fully transparent image over the left half, no button.
    MakeImage("catcher", canvas->transform(), {0, 0, 360, 1280}, engine::Color(0, 0, 0, 0));

    TapAt({100, 100});
    EXPECT_TRUE(trace.empty());
    // The pointer stays the canvas's until it goes up, even when it moves onto the scene.
    Touch({100, 100}, PointerPhase::Down);
    Touch({500, 100}, PointerPhase::Move);
    Touch({500, 100}, PointerPhase::Up);
    EXPECT_TRUE(trace.empty());
    TapAt({500, 100});
    EXPECT_EQ(trace, Strings({"scene press"}));
}

TEST_F(CanvasInputTest, ScrollViewDragsItsContentAndTakesThePointerFromItsButtons) {
    // A 200-unit viewport (screen 200..400 up) showing a 600-unit list, its top at the viewport's top.
    engine::RectTransform* view = MakeRect("ScrollView", canvas->transform(), {0, 200, 300, 200});
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    engine::RectTransform* content = MakeRect("Content", view->transform(), {0, -400, 300, 600});
    scroll->SetContent(content);
    std::vector<float> reported;
    scroll->onValueChanged.Add(
        engine::Delegate<Vector2>::Static("changed", [&reported](Vector2 v) { reported.push_back(v.y); }));
    // Buttons 100 units high from the list's top: "1" at content 500..600 (screen 300..400), "2" below it, ...
    for (int i = 1; i <= 6; ++i) {
        MakeButton(std::to_string(i), {0, 600.0f - 100.0f * i, 300, 100}, content->transform());
    }
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // "3" lies below the viewport (screen 100..200): clipped away, the tap reaches nothing.
    TapAt({150, 150});
    TapAt({150, 350}); // "1"
    EXPECT_EQ(trace, Strings({"1"}));

    // Dragging up by 150 on "2" scrolls the list and clicks nothing.
    Touch({150, 250}, PointerPhase::Down);
    Touch({150, 320}, PointerPhase::Move);
    Touch({150, 400}, PointerPhase::Move);
    Touch({150, 400}, PointerPhase::Up);
    EXPECT_EQ(trace, Strings({"1"}));
    EXPECT_NEAR(content->anchoredPosition().y, -250.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.625f, 1e-4f);

    // It stops at the end of the list, and the normalized position moves it back.
    Touch({150, 210}, PointerPhase::Down);
    Touch({150, 350}, PointerPhase::Move);
    Touch({150, 1100}, PointerPhase::Move);
    Touch({150, 1100}, PointerPhase::Up);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, -200.0f, 1e-3f);
    TapAt({150, 250}); // content 200..300 is "4"
    EXPECT_EQ(trace, Strings({"1", "4"}));
}

TEST_F(CanvasInputTest, InputFieldTakesTypedTextWhileFocused) {
    engine::Image* box = MakeImage("_InputField", canvas->transform(), {100, 100, 400, 60});
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    auto* label = MakeRect("Text", box->transform(), {0, 0, 400, 60})->gameObject()->AddComponent<engine::Text>();
    auto* hint = MakeImage("Placeholder", box->transform(), {0, 0, 400, 60});
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(5);
    Strings events;
    field->onSubmit.Add(
        engine::Delegate<std::string>::Static("submit", [&events](std::string t) { events.push_back("submit " + t); }));
    field->onEndEdit.Add(
        engine::Delegate<std::string>::Static("end", [&events](std::string t) { events.push_back("end " + t); }));

    engine::Input::FeedText("ignored");
    engine::Engine::Step();
    EXPECT_EQ(field->text(), "");
    TapAt({200, 120});
    ASSERT_TRUE(field->isFocused());
    engine::Input::FeedText("ab\bcä");
    engine::Engine::Step();
    EXPECT_EQ(field->text(), "acä");
    EXPECT_EQ(label->text(), "acä");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(field->caretPosition(), 3);
    engine::Input::FeedText("xyz\n");
    engine::Engine::Step();
    EXPECT_EQ(field->text(), "acäxy"); // five characters at most
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events, Strings({"submit acäxy", "end acäxy"}));

    // A tap elsewhere ends the edit; clearing shows the placeholder again.
    TapAt({200, 120});
    TapAt({600, 600});
    EXPECT_FALSE(field->isFocused());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(events, Strings({"submit acäxy", "end acäxy", "end acäxy"}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace canvastest
