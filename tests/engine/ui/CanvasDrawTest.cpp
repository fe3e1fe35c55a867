/*
 * Checks what widgets put on screen, from the vertices of one widget up to the pixels of a
 * rendered frame. The tests build a small widget tree and then ask Graphics for the frame's draw
 * list, whose items are looked up by object name; some read a widget's vertex stream directly, and
 * the last one renders offscreen and reads the pixels back. In a draw list a canvas appears as a
 * camera of its own, after the scene's. Screen positions are in pixels with y growing upwards,
 * while immediate labels are placed from the top-left.
 */
#include "CanvasFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace canvastest {
namespace {

using engine::Color;
using engine::Color32;
using engine::DrawItem;
using engine::Image;
using engine::Rect;
using engine::Vector2;

// The box around a stream's positions and around its texture coordinates.
struct Bounds2 {
    Rect position;
    Rect uv;
};
Bounds2 BoundsOf(const engine::VertexStream& stream) {
    // Starts inverted, so that the first vertex replaces the extremes. A stream without vertices
    // would leave them inverted, so the empty case is checked through empty() instead.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f}, ulo{1e9f, 1e9f}, uhi{-1e9f, -1e9f};
    for (const engine::UIVertex& v : stream.vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        ulo = {std::min(ulo.x, v.uv0.x), std::min(ulo.y, v.uv0.y)};
        uhi = {std::max(uhi.x, v.uv0.x), std::max(uhi.y, v.uv0.y)};
    }
    return {Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), Rect::MinMaxRect(ulo.x, ulo.y, uhi.x, uhi.y)};
}

// An image drawn in grey tones through the material hook.
class GreyImage : public Image {
public:
    std::shared_ptr<const engine::Material>
    GetModifiedMaterial(std::shared_ptr<const engine::Material> base) const override {
        // Works on a copy, since the base material is shared and const; without a base it starts
        // from a fresh one.
        auto grey = base != nullptr ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>();
        grey->SetShader(engine::Shader::Find(engine::Shader::kGreyName));
        return grey;
    }
};

// Paints every vertex of the mesh it sits beside in one colour.
class Paint : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexStream& stream) override {
        for (engine::UIVertex& v : stream.vertices()) {
            v.color = Color32(10, 20, 30, 255);
        }
    }
};

class CanvasDrawTest : public CanvasTest {
protected:
    static std::vector<std::string> Names(const engine::DrawList& list) { return list.ObjectNames(); }
};

TEST_F(CanvasDrawTest, CanvasesDrawAfterTheCamerasInSortAndHierarchyOrder) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    engine::Canvas* ui = MakeCanvas("Global");
    // The page layers as stretched siblings, each holding one page; created in this order.
    for (const char* layer : {"NormalRoot", "FixedRoot", "PopupRoot"}) {
        engine::RectTransform* root = MakeRect(layer, ui->transform(), {0, 0, 0, 0});
        root->SetAnchorMax({1, 1});
        MakeImage(std::string(layer) + "Page", root->transform(), {10, 10, 100, 100});
    }
    engine::Canvas* below = MakeCanvas("Below");
    // Made last, but the lower order has to draw it before the canvas called Global.
    below->SetSortingOrder(-1);
    MakeImage("background", below->transform(), {0, 0, 720, 1280});
    MakeImage("hidden", below->transform(), {0, 0, 10, 10})->gameObject()->SetActive(false);

    const engine::DrawList list = engine::Graphics::BuildDrawList();
    // The scene camera and one entry for each of the two canvases.
    ASSERT_EQ(list.cameras.size(), 3u);
    EXPECT_EQ(list.cameras[0].cameraName, "camera");
    // If a canvas cleared the screen, it would wipe what the cameras before it drew.
    EXPECT_EQ(list.cameras[1].clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_EQ(Names(list), Strings({"background", "NormalRootPage", "FixedRootPage", "PopupRootPage"}));
    // Moving a page to the front of its layer does not lift it over a later layer.
    ui->transform()->Find("NormalRoot")->SetAsLastSibling();
    // The call moves the NormalRoot layer itself to the end of its siblings, so its page now
    // follows the popup's; the canvas with the lower order still comes first.
    EXPECT_EQ(Names(engine::Graphics::BuildDrawList()),
              Strings({"background", "FixedRootPage", "PopupRootPage", "NormalRootPage"}));
    // The page lands where its rectangle is, in screen pixels.
    EXPECT_EQ(engine::Graphics::BuildDrawList().Find("PopupRootPage")[0]->ScreenRect(), Rect(10, 10, 100, 100));
}

// The canvases are found again only when the scenes change: each change shows in the very next frame.
TEST_F(CanvasDrawTest, CanvasesMadeShownOrRemovedBetweenFramesShowAtOnce) {
    struct Case {
        const char* change;
        std::function<void(engine::Canvas* shown, engine::Canvas* off)> apply;
        Strings drawn;
    };
    const std::vector<Case> cases = {
        {"nothing", [](engine::Canvas*, engine::Canvas*) {}, {"panel"}},
        {"a canvas made",
         [](engine::Canvas*, engine::Canvas*) {
             MakeImage("popup", MakeCanvas("Popup")->transform(), {0, 0, 9, 9});
         },
         {"panel", "popup"}},
        {"a canvas activated",
         [](engine::Canvas*, engine::Canvas* off) { off->gameObject()->SetActive(true); },
         {"panel", "later"}},
        {"a canvas enabled",
         [](engine::Canvas*, engine::Canvas* off) {
             // The list built in between, with the object active but the canvas disabled, uses up
             // the activation as a change. The enabling alone then has to bring the canvas into
             // the list.
             off->gameObject()->SetActive(true);
             off->SetEnabled(false);
             engine::Graphics::BuildDrawList();
             off->SetEnabled(true);
         },
         {"panel", "later"}},
        {"a canvas destroyed",
         [](engine::Canvas* shown, engine::Canvas*) { engine::Destroy(shown->gameObject()); },
         {}},
        {"a canvas disabled", [](engine::Canvas* shown, engine::Canvas*) { shown->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ResetAll();
        engine::Canvas* shown = MakeCanvas("Shown");
        MakeImage("panel", shown->transform(), {0, 0, 10, 10});
        engine::Canvas* off = MakeCanvas("Off");
        MakeImage("later", off->transform(), {0, 0, 10, 10});
        off->gameObject()->SetActive(false);
        // Building a list before the change matters: the canvases have been found once by then,
        // and the change has to make that result stale.
        ASSERT_EQ(Names(engine::Graphics::BuildDrawList()), Strings({"panel"}));
        c.apply(shown, off);
        // No frame is stepped between the two lists, so a canvas handed to Destroy() has to drop
        // out before the end of a frame frees it.
        EXPECT_EQ(Names(engine::Graphics::BuildDrawList()), c.drawn);
    }
}

TEST_F(CanvasDrawTest, CanvasGroupsFadeTheirSubtree) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* box = MakeRect("box", canvas->transform(), {0, 0, 100, 100});
    auto* outer = box->gameObject()->AddComponent<engine::CanvasGroup>();
    MakeImage("panel", box->transform(), {0, 0, 100, 100}, Color(1, 0, 0, 0.5f));
    outer->SetAlpha(0.5f);
    // Alpha of the first vertex from 0 to 255, or -1 when nothing was drawn under that name, which
    // keeps a missing item apart from a transparent one.
    auto alphaOf = [](const char* name) {
        const engine::DrawList list = engine::Graphics::BuildDrawList();
        const auto items = list.Find(name);
        return items.empty() ? -1 : static_cast<int>(items[0]->vertices[0].color.a);
    };
    // 0.25 * 255 is 63.75, rounded to 64.
    EXPECT_EQ(alphaOf("panel"), 64); // 0.5 of 0.5
    auto* inner = engine::GameObject::Create("inner", box->transform());
    inner->AddComponent<engine::RectTransform>();
    // Cuts the chain upwards: the outer 0.5 no longer counts, and the image keeps its full 255.
    inner->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    MakeImage("free", inner->transform(), {0, 0, 10, 10});
    EXPECT_EQ(alphaOf("free"), 255);
    // At alpha 0 the item is left out of the list instead of being drawn invisibly.
    outer->SetAlpha(0);
    EXPECT_EQ(alphaOf("panel"), -1); // nothing drawn
}

TEST_F(CanvasDrawTest, FillAmountShowsAShareOfTheImageFromItsOrigin) {
    engine::Canvas* canvas = MakeCanvas();
    // 200 x 100 around its centre; no sprite: coordinates span 0..1.
    auto* rt = engine::GameObject::Create("bar", canvas->transform())->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    auto* bar = rt->gameObject()->AddComponent<Image>();
    bar->SetType(Image::Type::Filled);
    using Method = Image::FillMethod;
    struct Case {
        Method method;
        // 0 fills from the left or the bottom, 1 from the right or the top.
        int origin;
        float amount;
        Rect position, uv;
    };
    // The image is cropped, not squeezed: positions and texture coordinates are cut by the same
    // share. For a quarter from the right, 200 * 0.25 = 50 units remain, x 50 to 100, with u 0.75
    // to 1. An amount of 1.5 is held at 1.
    const Case cases[] = {
        {Method::Horizontal, 0, 0.25f, Rect::MinMaxRect(-100, -50, -50, 50), Rect::MinMaxRect(0, 0, 0.25f, 1)},
        {Method::Horizontal, 1, 0.25f, Rect::MinMaxRect(50, -50, 100, 50), Rect::MinMaxRect(0.75f, 0, 1, 1)},
        {Method::Vertical, 0, 0.5f, Rect::MinMaxRect(-100, -50, 100, 0), Rect::MinMaxRect(0, 0, 1, 0.5f)},
        {Method::Vertical, 1, 0.5f, Rect::MinMaxRect(-100, 0, 100, 50), Rect::MinMaxRect(0, 0.5f, 1, 1)},
        {Method::Horizontal, 0, 1.5f, Rect::MinMaxRect(-100, -50, 100, 50), Rect::MinMaxRect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin));
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        bar->SetFillAmount(c.amount);
        const Bounds2 b = BoundsOf(bar->GetVertexStream());
        EXPECT_EQ(b.position, c.position);
        EXPECT_EQ(b.uv, c.uv);
    }
    bar->SetFillAmount(0);
    // Nothing filled means no vertices, not a quad of zero width.
    EXPECT_TRUE(bar->GetVertexStream().empty());
}

TEST_F(CanvasDrawTest, SpriteImagesTakeTheirFrameTextureSizeAndMaterial) {
    auto texture = std::make_shared<engine::Texture>(128, 64, Color32(255, 255, 255, 255));
    std::vector<engine::SpriteFrame> frames(1);
    frames[0].name = "icon";
    // The frame covers x 64 to 104 of 128 and the top 20 of 64 rows. Texture v runs upwards, so
    // that is u 0.5 to 0.8125 and v from 1 - 20 / 64 = 0.6875 to 1.
    frames[0].x = 64;
    frames[0].width = 40;
    frames[0].height = 20;
    std::string error;
    auto atlas = engine::SpriteAtlas::Create("ui", texture, frames, 100.0f, &error);
    ASSERT_NE(atlas, nullptr) << error;
    auto collection = std::make_shared<engine::SpriteCollection>("ui", std::vector{atlas});

    engine::Canvas* canvas = MakeCanvas();
    auto* rt = engine::GameObject::Create("icon", canvas->transform())->AddComponent<engine::RectTransform>();
    auto* image = rt->gameObject()->AddComponent<GreyImage>();
    ASSERT_TRUE(image->SetSprite(collection, "icon"));
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(40, 20));
    // An unknown name is refused with one log line, and the image keeps the sprite it had.
    EXPECT_FALSE(image->SetSprite("missing"));
    EXPECT_EQ(image->spriteName(), "icon");
    EXPECT_EQ(errors.size(), 1u);

    const engine::DrawList list = engine::Graphics::BuildDrawList();
    const auto items = list.Find("icon");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->texture, texture);
    EXPECT_TRUE(items[0]->grey);
    // The native 40 x 20 centred on (360, 640).
    EXPECT_EQ(items[0]->ScreenRect(), Rect(340, 630, 40, 20));
    // The frame's part of the atlas: the right half across, the top half up.
    EXPECT_EQ(BoundsOf(image->GetVertexStream()).uv, Rect::MinMaxRect(0.5f, 0.6875f, 0.8125f, 1.0f));
}

TEST_F(CanvasDrawTest, TextsAlignInTheirRectangleAndPassThroughMeshModifiers) {
    engine::Canvas* canvas = MakeCanvas();
    auto* rt = engine::GameObject::Create("label", canvas->transform())->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({400, 200});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetText("HELLO");
    auto font = engine::Font::Get(engine::Font::kDefaultFont, 40);
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(text->preferredWidth(), engine::TextLayout::PreferredWidth(*font, "HELLO", 0));
    // The comparison before would also pass if both widths were 0; this rules that out.
    EXPECT_GT(text->preferredWidth(), 80.0f);

    struct Case {
        engine::TextAnchor alignment;
        Vector2 at; // where the block's matching corner or middle sits, local units
    };
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, {-200, 100}},
        {engine::TextAnchor::MiddleCenter, {0, 0}},
        {engine::TextAnchor::LowerRight, {200, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->SetAlignment(c.alignment);
        const Rect b = BoundsOf(text->GetVertexStream()).position;
        // 0, 1 and 2 stand for left, middle and right here, and for top, middle and bottom in the
        // next line. They pick the edge or centre that the alignment pins, which is then compared
        // within one unit.
        const int h = static_cast<int>(engine::HorizontalOf(c.alignment));
        const int v = static_cast<int>(engine::VerticalOf(c.alignment));
        EXPECT_NEAR(h == 0 ? b.xMin() : h == 1 ? b.center().x : b.xMax(), c.at.x, 1.0f);
        EXPECT_NEAR(v == 0 ? b.yMax() : v == 1 ? b.center().y : b.yMin(), c.at.y, 1.0f);
    }
    EXPECT_EQ(text->GetVertexStream().size(), 5 * engine::VertexStream::kVerticesPerCharacter);

    // Added after the text has already produced its vertices once: the next draw list still has to
    // contain the painted ones.
    rt->gameObject()->AddComponent<Paint>();
    const engine::DrawList list = engine::Graphics::BuildDrawList();
    const auto items = list.Find("label");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->texture, font->texture());
    EXPECT_EQ(items[0]->vertices[0].color, Color32(10, 20, 30, 255));
}

TEST_F(CanvasDrawTest, FocusedInputFieldShowsItsCaretAfterTheCharacterBeforeIt) {
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* box = MakeImage("_InputField", canvas->transform(), {100, 100, 400, 60});
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    auto* text = MakeRect("Text", box->transform(), {0, 0, 400, 60})->gameObject()->AddComponent<engine::Text>();
    field->SetTextComponent(text);
    auto caretX = [] {
        const engine::DrawList list = engine::Graphics::BuildDrawList();
        const auto items = list.Find("Caret");
        return items.empty() ? -1.0f : items[0]->ScreenRect().center().x;
    };
    // The empty field's caret stands at the text's left edge (upper left alignment).
    field->ActivateInputField();
    EXPECT_NEAR(caretX(), 100.0f, 1e-3f);
    field->SetText("WIDE");
    ASSERT_EQ(field->caretPosition(), 4);
    const engine::TextLayout laid = text->Layout();
    ASSERT_EQ(laid.characters().size(), 4u);
    // Caret position n stands at the right edge of character n - 1: index 3 for position 4, index
    // 0 for position 1. The layout counts from the text's left edge, so the box's x of 100 is
    // added.
    EXPECT_NEAR(caretX(), 100.0f + laid.characters()[3].rect.xMax(), 1e-3f);
    field->SetCaretPosition(1);
    EXPECT_NEAR(caretX(), 100.0f + laid.characters()[0].rect.xMax(), 1e-3f);
    EXPECT_EQ(Names(engine::Graphics::BuildDrawList()), Strings({"_InputField", "Text", "Caret"}));
    field->DeactivateInputField();
    EXPECT_EQ(caretX(), -1.0f);
}

// A frame-rate display: draws its label every frame while shown.
class FrameLabel : public engine::Behaviour {
public:
    bool show = true;

protected:
    // A label lasts for one frame and has to be drawn again in the next; skipping the call is
    // enough to make it disappear.
    void Update() override {
        if (show) {
            engine::GuiLabel::Draw({25, 10, 100, 100}, "FPS:60.00");
        }
    }
};

TEST_F(CanvasDrawTest, ImmediateLabelsShowForTheFrameTheyAreDrawnIn) {
    MakeImage("panel", MakeCanvas()->transform(), {0, 0, 720, 1280});
    auto* label = engine::GameObject::Create("fps")->AddComponent<FrameLabel>();
    // Runs FrameLabel's Update() and builds the frame's draw list, so the label requested there is
    // already in the last list.
    engine::Engine::Step();
    const engine::DrawList& list = engine::Graphics::lastDrawList();
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(Names(list), Strings({"panel", "GUI"}));
    // Screen points from the top-left: the label's top edge 10 below the screen's top, its left 25 in.
    const Rect r = list.cameras[1].items[0].ScreenRect();
    // With y upwards, the label's top edge is 1280 - 10 = 1270. The bounds leave room for glyphs
    // that do not fill the label's box exactly: 3 pixels sideways and up to 30 below the top.
    EXPECT_NEAR(r.xMin(), 25.0f, 3.0f);
    EXPECT_LE(r.yMax(), 1270.0f);
    EXPECT_GT(r.yMax(), 1240.0f);
    EXPECT_EQ(list.cameras[1].items[0].vertices[0].color, Color32(0, 0, 0, 255));
    label->show = false;
    engine::Engine::Step();
    EXPECT_EQ(Names(engine::Graphics::lastDrawList()), Strings({"panel"}));
}

TEST_F(CanvasDrawTest, OffscreenFrameShowsTheWidgetsOverTheScene) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetBackgroundColor(Color::blue());
    engine::Canvas* canvas = MakeCanvas();
    MakeImage("red", canvas->transform(), {100, 100, 200, 200}, Color::red());
    MakeImage("green", canvas->transform(), {200, 200, 200, 200}, Color::green()); // later sibling: on top
    engine::RectTransform* faded = MakeRect("faded", canvas->transform(), {500, 1000, 100, 100});
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("white", faded->transform(), {0, 0, 100, 100});
    auto* bar = MakeImage("bar", canvas->transform(), {100, 600, 400, 50}, Color::red());
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // Half of the 400 pixels ends at x 300, between the probes at 299 and 301.
    bar->SetFillAmount(0.5f);
    MakeImage("paper", canvas->transform(), {100, 800, 400, 100});
    auto* text =
        MakeRect("text", canvas->transform(), {100, 800, 400, 100})->gameObject()->AddComponent<engine::Text>();
    text->SetText("MMMM");
    text->SetFontSize(60);
    text->SetColor(Color::black());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);

    std::string error;
    auto backend = engine::SdlRenderBackend::CreateOffscreen(720, 1280, &error);
    ASSERT_NE(backend, nullptr) << error;
    // Ownership passes to Graphics, so from here on the backend is reached through
    // Graphics::backend().
    engine::Graphics::SetBackend(std::move(backend));
    engine::Graphics::Render();
    auto frame = engine::Graphics::backend().ReadPixels();
    ASSERT_NE(frame, nullptr);
    // The probes count y from the bottom, as the canvas does, while the picture's rows count from
    // the top: y 0 maps to row height - 1.
    auto at = [&frame](int x, int y) { return frame->GetPixel(x, frame->height() - 1 - y); };
    struct Probe {
        int x, y;
        Color32 expected;
    };
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // (250, 250) lies where red and green overlap and shows the later sibling. (150, 350) is above
    // the red square and left of the green one, so the camera's blue shows. The two white probes
    // sit near the paper's left corners, clear of the centred text.
    for (const Probe& p : std::vector<Probe>{{150, 150, red},
                                             {250, 250, green},
                                             {350, 350, green},
                                             {50, 50, blue},
                                             {150, 350, blue},
                                             {299, 620, red},
                                             {301, 620, blue},
                                             {110, 810, white},
                                             {110, 890, white}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_EQ(at(p.x, p.y), p.expected);
    }
    // Half of white over blue.
    const Color32 mixed = at(550, 1050);
    // 0.5 * 255 is 127.5 for red and green, so a small tolerance absorbs the rounding; blue is
    // full in both colours and has to stay exact.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_EQ(mixed.b, 255);
    // The black text shows in the middle of its white paper.
    int dark = 0;
    // Row 850 is the middle of the paper, and x 200 to 399 lies around the text's centre at 300.
    // Counting dark pixels instead of naming them keeps the check independent of exact glyph
    // shapes.
    for (int x = 200; x < 400; ++x) {
        dark += at(x, 850).r < 80 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
}

} // namespace
} // namespace canvastest
