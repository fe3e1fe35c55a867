// The debug page: a tall panel over the screen's centre, clear of the ad banner's strip at the bottom, with the
// two version lines and the close button at its top, the list of test buttons (all ten in view without
// scrolling), the answer text and the input field with its clear button.
#include "devtools/UIDDebugLayout.h"

#include "engine/render/SpriteCollection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIVex.h"

using namespace page_layout;

namespace {

const engine::Color kInk(0.17f, 0.19f, 0.22f, 1.0f);
const engine::Color kLight(0.96f, 0.97f, 0.98f, 1.0f);

// A sliced frame of the debug atlas (plain colour when the art is missing).
engine::Image* DebugFrame(engine::GameObject* obj, std::string_view frame, bool takesTaps = false) {
    auto* image = obj->AddComponent<engine::Image>();
    if (auto atlas = engine::SpriteCollection::Get("atlases/debug"); atlas != nullptr && atlas->Find(frame)) {
        image->SetSprite(atlas, frame);
        image->SetType(engine::Image::Type::Sliced);
    }
    // Off unless asked for, so the plain frames of the version lines and the answer catch no taps;
    // the panel, the list and the parts with a button or input pass true.
    image->SetRaycastTarget(takesTaps);
    return image;
}

// Starts empty: UIDDebug::ShowTextVersion finds the line by its name and fills it.
engine::Text* VersionLine(engine::Transform* parent, const char* name, float y) {
    engine::GameObject* line = Node(name, parent, 540.0f, 38.0f, -30.0f, y);
    DebugFrame(line, "debug_version");
    engine::Text* text = Label(line, "", 24);
    text->SetColor(kInk);
    return text;
}

// The list: a masked viewport and the content, anchored at the viewport's top, holding the button template.
void BuildScrollView(engine::Transform* background) {
    engine::GameObject* scrollView = Node("ScrollView", background, 620.0f, 820.0f, 0.0f, 30.0f);
    DebugFrame(scrollView, "debug_scroll", true);
    auto* scroll = scrollView->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    engine::GameObject* viewport = Stretched("Viewport", scrollView->transform());
    viewport->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = Node("Content", viewport->transform(), 620.0f, 820.0f);
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // With both anchors and the pivot on the top edge, a larger sizeDelta makes the content grow
    // downwards only, so the rows already placed keep their distance from the top. Equal anchors
    // also make sizeDelta the plain size, which UIDDebug::Generate relies on.
    contentRect->SetAnchorMin(engine::Vector2(0.5f, 1.0f));
    contentRect->SetAnchorMax(engine::Vector2(0.5f, 1.0f));
    contentRect->SetPivot(engine::Vector2(0.5f, 1.0f));
    contentRect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(contentRect);

    engine::GameObject* button = Node("template", content->transform(), 560.0f, 72.0f);
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(engine::Vector2(0.5f, 1.0f));
    rect->SetAnchorMax(engine::Vector2(0.5f, 1.0f));
    // Row 1 takes this place and the tenth lies 9 * 80 = 720 lower, at -766. Half of its 72 height
    // below that is -802, inside the 820 of content and viewport, so nothing has to scroll until
    // an eleventh row raises the content to 900.
    rect->SetAnchoredPosition(engine::Vector2(0.0f, -46.0f));
    DebugFrame(button, "debug_button", true);
    button->AddComponent<engine::Button>();
    Label(Node("Text", button->transform(), 540.0f, 64.0f), "", 28)->SetColor(kLight);
}

} // namespace

// UIDDebug::OnLoad finds these objects by name and by parent, and a part it cannot find is skipped
// silently, so names and nesting must change in both places. The root is returned without a
// parent.
engine::GameObject* BuildUIDDebugTemplate() {
    engine::GameObject* root = Stretched("UIDDebug", nullptr);
    root->AddComponent<TTUIVex>();
    engine::GameObject* background = Node("Background", root->transform(), 680.0f, 1120.0f, 0.0f, 40.0f);
    DebugFrame(background, "debug_panel", true);

    VersionLine(background->transform(), "_TextVersionDate", 505.0f);
    VersionLine(background->transform(), "_TextVersionGame", 462.0f);
    engine::GameObject* close = Node("_BtnClose", background->transform(), 72.0f, 72.0f, 290.0f, 484.0f);
    // DebugFrame may have set the sliced type, so Simple has to come after it.
    DebugFrame(close, "debug_close", true)->SetType(engine::Image::Type::Simple);
    close->AddComponent<engine::Button>();

    BuildScrollView(background->transform());

    // The list reaches 410 below its centre at 30, to -380, and this box starts at -432 + 40 =
    // -392, which leaves 12 between them.
    engine::GameObject* log = Node("_TextLog", background->transform(), 620.0f, 80.0f, 0.0f, -432.0f);
    DebugFrame(log, "debug_log");
    engine::Text* logText = Label(log, "", 26);
    logText->SetColor(kLight);
    logText->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);

    engine::GameObject* field = Node("_InputField", background->transform(), 520.0f, 64.0f, -40.0f, -514.0f);
    DebugFrame(field, "debug_input", true);
    auto* input = field->AddComponent<engine::InputField>();
    engine::Text* fieldText = Label(Node("Text", field->transform(), 500.0f, 56.0f), "", 26);
    fieldText->SetColor(kInk);
    fieldText->SetAlignment(engine::TextAnchor::MiddleLeft);
    input->SetTextComponent(fieldText);
    // A child of the field, since OnLoad looks for it there. Its left edge, 300 - 32 = 268, lies
    // beyond the field's half width of 260, so the two do not overlap.
    engine::GameObject* clear = Node("_BtnClear", field->transform(), 64.0f, 64.0f, 300.0f, 0.0f);
    DebugFrame(clear, "debug_clear", true)->SetType(engine::Image::Type::Simple);
    clear->AddComponent<engine::Button>();
    return root;
}
