/*
 * Assembles the phone-and-cloud panel on a popup shell and wires it to its handler. The order of
 * the build matters: the shell supplies the panel and button atlas, the handler is added next
 * because its fields and the button callbacks need it, and Setup runs after those fields are
 * filled. BuildSide makes both halves alike, so the two sides differ only in name, position,
 * picture and caption.
 */
#include "screens/DataSyncPopupLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/DataSyncPopupHandler.h"

#include <array>
#include <memory>

namespace {

// One side of the comparison: its picture, its name and the two texts a sync would fill (time, stage).
std::array<engine::Ref<engine::TextMesh>, 2> BuildSide(engine::Transform* panel, const char* name, float x,
                                                       const std::shared_ptr<const engine::SpriteCollection>& atlas,
                                                       const char* picture, const char* caption) {
    engine::GameObject* side = engine::GameObject::Create(name, panel);
    // Only this parent carries the horizontal offset. The children sit at x = 0 and follow it, so
    // a side moves as one piece.
    side->transform()->SetLocalPosition({x, 0.0f, -0.01f});
    AddPopupPicture(side->transform(), "icon", atlas, picture, {0.0f, 0.95f, 0.0f});
    AddLabelObject(side->transform(), "name", {0.0f, -0.05f, 0.0f}, caption, 32, kPopupInk);
    // The order in the array is a contract: index 0 is the time and index 1 the stage, for the
    // phone and the cloud alike.
    return {AddLabelObject(side->transform(), "time", {0.0f, -0.6f, 0.0f}, "", 28, kPopupInk),
            AddLabelObject(side->transform(), "stage", {0.0f, -1.05f, 0.0f}, "", 28, kPopupInk)};
}

} // namespace

DataSyncPopupHandler* BuildDataSyncPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(DataSyncPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {640.0f, 660.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<DataSyncPopupHandler>(shell);
    const auto art = engine::SpriteCollection::Get("atlases/datasync");

    handler->title = AddLabelObject(panel, "title", {0.0f, 2.45f, -0.01f}, "Save", 48, kPopupInk);
    handler->phoneTexts = BuildSide(panel, "phone", -1.7f, art, "datasync_phone", "PHONE");
    handler->cloudTexts = BuildSide(panel, "cloud", 1.7f, art, "datasync_cloud", "CLOUD");
    handler->arrow = AddPopupPicture(panel, "arrow", art, "datasync_arrow", {0.0f, 0.95f, -0.01f});

    // The callbacks capture the raw handler pointer, so they may run only while the handler is
    // alive.
    handler->saveBtn = AddPopupButton(panel, "btnSave", shell.atlas, "msgbox_ok", {-1.3f, -2.2f, -0.01f},
                                      {240.0f, 100.0f}, "SAVE", handler, [handler] { handler->OnClickSave(); })
                           ->gameObject();
    handler->loadBtn = AddPopupButton(panel, "btnLoad", shell.atlas, "msgbox_ok", {-1.3f, -2.2f, -0.01f},
                                      {240.0f, 100.0f}, "LOAD", handler, [handler] { handler->OnClickLoad(); })
                           ->gameObject();
    handler->laterBtn = AddPopupButton(panel, "btnLater", shell.atlas, "msgbox_cancel", {1.3f, -2.2f, -0.01f},
                                       {240.0f, 100.0f}, "LATER", handler, [handler] { handler->OnClickLater(); })
                            ->gameObject();
    // The place follows from the panel size: 640 / 200 - 0.35 = 2.85 across and 660 / 200 - 0.35 =
    // 2.95 up. Resizing the panel means moving this button too.
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.85f, 2.95f, -0.01f}, {80.0f, 80.0f}, "", handler,
                   [handler] { handler->OnClickClose(); });

    // Until an opening names a mode, the panel shows the save look.
    handler->Setup();
    FinishPopupShell(shell, layer);
    return handler;
}
