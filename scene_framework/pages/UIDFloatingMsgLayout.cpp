// The toast area: boxes rise from a point below the loading card, so both read at once.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIVex.h"

using namespace page_layout;

engine::GameObject* BuildUIDFloatingMsgTemplate() {
    engine::GameObject* root = Node("UIDFloatingMsg", nullptr, 0.0f, 0.0f, 0.0f, -330.0f);
    engine::GameObject* box = Node("MsgTemplate", root->transform(), 160.0f, 72.0f);
    box->AddComponent<TTUIVex>(); // hosts the box's routines
    box->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::GameObject* background = Node("Background", box->transform(), 160.0f, 72.0f);
    Frame(background, "toast_box");
    engine::GameObject* msg = Node("_Msg", box->transform(), 700.0f, 60.0f);
    Label(msg, "", 34)->SetColor(engine::Color(1.0f, 0.96f, 0.86f, 1.0f));
    box->SetActive(false);
    return root;
}
