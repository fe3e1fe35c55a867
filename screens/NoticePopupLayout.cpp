/*
 * Fills the panel of a shell the caller has already built and returns the message mesh; adding the
 * handler before and finishing the shell after stay with the caller.
 */
#include "screens/NoticePopupLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"

engine::TextMesh* AddNoticeBody(const PopupShell& shell, engine::Object* owner, NoticePicture picture,
                                const char* textName, const std::string& text, int textSize, std::function<void()> onOK,
                                std::function<void()> onClose) {
    engine::Transform* panel = shell.panel->transform();
    AddPopupPicture(panel, picture.name, engine::SpriteCollection::Get("atlases/menus"), picture.frame,
                    {0.0f, picture.y, -0.01f}, picture.scale);
    engine::TextMesh* message = AddLabelObject(panel, textName, {0.0f, 0.05f, -0.01f}, text, textSize, kPopupInk);
    message->SetMaxWidth(540.0f);
    message->SetLineSpacing(6.0f);

    AddPopupButton(panel, "btnOK", shell.atlas, "msgbox_ok", {0.0f, -1.35f, -0.01f}, {220.0f, 96.0f}, "OK", owner,
                   std::move(onOK));
    // The offsets are fixed, so they presume the panel's size: at 600 x 440 the half extents are
    // 3.0 and 2.2 units, and the cross is centred 0.35 inside both edges.
    AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 1.85f, -0.01f}, {80.0f, 80.0f}, "", owner,
                   std::move(onClose));
    return message;
}
