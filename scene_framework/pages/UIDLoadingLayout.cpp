// The loading window: a dark card with the message, over the whole screen.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/PageLayouts.h"

using namespace page_layout;

engine::GameObject* BuildUIDLoadingTemplate() {
    engine::GameObject* root = Stretched("UIDLoading", nullptr);
    engine::GameObject* background = Node("Background", root->transform(), 520.0f, 220.0f);
    Frame(background, "loading_back", true);
    engine::GameObject* desc = Node("_txtDesc", background->transform(), 480.0f, 120.0f);
    Label(desc, "LOADING", 52)->SetColor(engine::Color(1.0f, 0.95f, 0.84f, 1.0f));
    return root;
}
