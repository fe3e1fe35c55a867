#include "screens/MainSceneLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/AppConfig.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/VoMainSceneHandler.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

// Depths: the backdrop and its scenery behind, the logo and the name before them, the buttons in front, all
// behind the member's curtain (z -1).
constexpr float kSceneryZ = 0.9f;
constexpr float kLogoZ = 0.0f;
constexpr float kButtonZ = -0.4f;

constexpr float kLogoY = 2.5f;
constexpr float kNameY = -0.3f;
constexpr float kStartY = -1.8f;
constexpr float kTopRowY = 5.65f;
// The top of the tide.
constexpr float kHorizonY = -2.95f;

constexpr engine::Color kNameTop{1.0f, 0.97f, 0.85f, 1.0f};
constexpr engine::Color kNameBottom{1.0f, 0.80f, 0.32f, 1.0f};
constexpr engine::Color kNameShadow{0.32f, 0.08f, 0.04f, 0.85f};

// A wave along the top of a band: its centre and its width in pixels.
struct Crest {
    float x;
    float width;
};

engine::Sprite* Picture(GameObject* parent, const char* name, const Atlas& atlas, const char* frame, Vector3 position,
                        float scale = 1.0f) {
    return AddPopupPicture(parent->transform(), name, atlas, frame, position, scale);
}

// The backdrop over the whole view with the sky's light at the top, the tide and a bramble hedge along the bottom,
// and a few bubbles and twinkles.
GameObject* BuildBackdrop(GameObject* root, const Atlas& atlas, engine::Camera* cam) {
    GameObject* bg = AddNode(root->transform(), "bg", {0.0f, 0.0f, 1.0f});
    AddSlicedFrame(bg, atlas, "title_bg", {720.0f, 1280.0f});
    CoverCameraView(bg, cam);

    GameObject* scenery = AddNode(bg->transform(), "scenery", {0.0f, 0.0f, kSceneryZ - 1.0f});
    Picture(scenery, "sky", atlas, "title_sky", {0.0f, kLogoY, 0.0f}, 5.5f);
    Picture(scenery, "halo", atlas, "title_halo", {0.0f, kLogoY, -0.01f}, 1.35f);

    // The tide below the start button: a light band with bramble on its horizon and a darker, wavy band before
    // it, both reaching far below the design screen so that a taller screen shows no edge.
    GameObject* tide = AddNode(scenery->transform(), "tide", {0.0f, kHorizonY, -0.02f});
    // Each band is a wide panel whose top is rounded into waves by pills of its colour along it.
    const auto band = [&](const char* name, const char* body, const char* wave, float top, float z,
                          std::initializer_list<Crest> crests) {
        GameObject* holder = AddNode(tide->transform(), name, {0.0f, top, z});
        AddSlicedFrame(AddNode(holder->transform(), "body", {0.0f, -4.0f, 0.0f}), atlas, body, {1200.0f, 800.0f});
        for (const Crest& crest : crests)
            AddSlicedFrame(AddNode(holder->transform(), "wave", {crest.x, 0.0f, -0.001f}), atlas, wave,
                           {crest.width, 120.0f});
    };
    // Bramble clumps on the horizon, behind the light band, with their berries.
    const Vector3 clumps[] = {{-3.3f, 0.3f, 1.5f},  {-2.5f, 0.15f, 1.1f}, {-1.85f, -0.05f, 0.8f},
                              {3.25f, 0.35f, 1.6f}, {2.4f, 0.2f, 1.2f},   {1.75f, -0.05f, 0.8f}};
    for (const Vector3& clump : clumps)
        AddSlicedFrame(AddNode(tide->transform(), "bramble", {clump.x, clump.y, 0.01f}), atlas, "title_bramble",
                       {clump.z * 100.0f, clump.z * 100.0f});
    const Vector3 berries[] = {{2.0f, 0.25f, 0.005f},  {2.6f, 0.55f, 0.005f},  {3.3f, 0.8f, 0.005f},
                               {-3.3f, 0.75f, 0.005f}, {-2.6f, 0.45f, 0.005f}, {-1.95f, 0.15f, 0.005f}};
    for (const Vector3& at : berries)
        Picture(tide, "berry", atlas, "title_berry", at);
    band("back", "title_tide_back", "title_wave_back", -0.25f, 0.0f, {{-2.6f, 340.0f}, {0.4f, 300.0f}, {3.0f, 320.0f}});
    band("front", "title_tide_front", "title_wave_front", -1.05f, -0.01f,
         {{-3.2f, 280.0f}, {-0.6f, 340.0f}, {2.4f, 360.0f}});
    const Vector3 bubbles[] = {{-2.6f, -1.6f, -0.02f},
                               {-1.2f, -2.3f, -0.02f},
                               {0.4f, -1.8f, -0.02f},
                               {-3.0f, -3.0f, -0.02f},
                               {1.3f, -3.1f, -0.02f}};
    for (const Vector3& at : bubbles)
        Picture(tide, "bubble", atlas, "title_bubble", at, 0.8f);

    const struct {
        Vector3 at;
        float scale;
    } twinkles[] = {{{-2.55f, 4.3f, -0.03f}, 0.9f},
                    {{2.45f, 3.85f, -0.03f}, 1.2f},
                    {{-2.1f, 1.3f, -0.03f}, 0.7f},
                    {{2.7f, 1.55f, -0.03f}, 0.8f},
                    {{-0.3f, 5.4f, -0.03f}, 0.6f}};
    for (const auto& twinkle : twinkles)
        Picture(scenery, "sparkle", atlas, "title_sparkle", twinkle.at, twinkle.scale);
    return bg;
}

// The logo: a fan of three tiles behind the mascot; the whole of it takes the tap.
GameObject* BuildLogo(GameObject* root, const Atlas& atlas, VoMainSceneHandler* handler) {
    GameObject* logo = AddNode(root->transform(), "Logo", {0.0f, kLogoY, kLogoZ});
    const struct {
        const char* name;
        const char* frame;
        Vector3 at;
        float angle;
    } tiles[] = {{"tileLeft", "tile_1", {-1.15f, 0.35f, 0.03f}, 16.0f},
                 {"tileRight", "tile_19", {1.15f, 0.35f, 0.02f}, -16.0f},
                 {"tileMiddle", "tile_32", {0.0f, 0.6f, 0.01f}, 0.0f}};
    for (const auto& tile : tiles) {
        engine::Sprite* sprite = Picture(logo, tile.name, atlas, tile.frame, tile.at, 0.95f);
        sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, tile.angle});
    }
    Picture(logo, "mascot", atlas, "title_mascot", {0.0f, -0.75f, -0.01f}, 0.95f);

    auto* button = logo->AddComponent<engine::ToolkitButton>();
    logo->GetComponent<engine::BoxCollider>()->SetSize({3.6f, 3.6f, 0.0f});
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "Logo", [handler](engine::ToolkitButton* tapped) { handler->OnClickLogo(tapped->tapItem()); });
    return logo;
}

// The game's name in a warm gradient over its shadow, on a ribbon.
void BuildName(GameObject* root, const Atlas& atlas) {
    GameObject* name = AddNode(root->transform(), "Name", {0.0f, kNameY, kLogoZ - 0.1f});
    AddSlicedFrame(AddNode(name->transform(), "ribbon", {0.0f, 0.0f, 0.0f}), atlas, "title_ribbon", {620.0f, 140.0f});
    AddLabelObject(name->transform(), "shadow", {0.05f, 0.01f, -0.01f}, "BRAMBLE TIDE", 76, kNameShadow);
    engine::TextMesh* text =
        AddLabelObject(name->transform(), "text", {0.0f, 0.06f, -0.02f}, "BRAMBLE TIDE", 76, kNameTop);
    text->SetUseGradient(true);
    text->SetColor2(kNameBottom);
}

engine::ToolkitButton* Button(GameObject* root, const std::string& name, const ScreenFrame& frame, const char* sprite,
                              Vector3 position, engine::Vector2 size, const std::string& caption,
                              VoMainSceneHandler* handler, std::function<void(engine::ToolkitButton*)> onClick) {
    return AddScreenButton(root->transform(), name, frame, sprite, position, size, caption, handler,
                           std::move(onClick));
}

} // namespace

VoMainSceneHandler* BuildMainScene(engine::Transform* gameSceneRoot, int layer) {
    ScreenFrame frame;
    frame.built = BuildSceneMember(VoMainSceneHandler::kSceneName, gameSceneRoot, layer);
    frame.atlas = engine::SpriteCollection::Get("atlases/title");
    GameObject* root = frame.built.member;
    auto* handler = root->AddComponent<VoMainSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    handler->mainSceneBg = BuildBackdrop(root, frame.atlas, frame.built.cam);
    BuildLogo(root, frame.atlas, handler);
    BuildName(root, frame.atlas);

    engine::ToolkitButton* start =
        Button(root, "StartBtn", frame, "title_button_start", {0.0f, kStartY, kButtonZ}, {340.0f, 140.0f}, "START",
               handler, [handler](engine::ToolkitButton*) { handler->OnClickStart(); });
    if (engine::Transform* label = start->transform()->Find("label"))
        label->gameObject()->GetComponent<engine::TextMesh>()->SetFontSize(54);

    engine::ToolkitButton* setting =
        Button(root, "SettingBtn", frame, "title_button_round", {2.75f, kTopRowY, kButtonZ}, {112.0f, 112.0f}, "",
               handler, [handler](engine::ToolkitButton* tapped) { handler->OnClickSetting(tapped->tapItem()); });
    Picture(setting->gameObject(), "icon", frame.atlas, "title_icon_setting", {0.0f, 0.05f, -0.01f});
    AnchorToSafeEdge(setting->gameObject(), frame.built.cam, AdaptDir::Top);

    // The developer buttons, bound only in a debug build.
    if (AppConfig::IsDebug()) {
        const struct {
            const char* name;
            const char* caption;
            float y;
            void (VoMainSceneHandler::*click)();
        } developer[] = {{"DataSelectorBtn", "DATA SET", kTopRowY, &VoMainSceneHandler::OnClickDataSelector},
                         {"DataSyncBtn", "DATA SYNC", kTopRowY - 1.0f, &VoMainSceneHandler::OnClickDataSync}};
        for (const auto& button : developer) {
            engine::ToolkitButton* made =
                Button(root, button.name, frame, "title_button_dev", {-2.45f, button.y, kButtonZ}, {200.0f, 80.0f},
                       button.caption, handler,
                       [handler, click = button.click](engine::ToolkitButton*) { (handler->*click)(); });
            if (engine::Transform* label = made->transform()->Find("label"))
                label->gameObject()->GetComponent<engine::TextMesh>()->SetFontSize(26);
            AnchorToSafeEdge(made->gameObject(), frame.built.cam, AdaptDir::Top);
        }
    }

    FinishScreenFrame(frame, layer);
    return handler;
}
