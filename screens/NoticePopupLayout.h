#pragma once
// The body that the small notice popups share (the pack-lock, pack-cleared and update popups): a picture from the
// "menus" atlas at the top of the panel, a message of up to two lines under it, "OK" below and the close cross in
// the corner. Each built on the popup's own shell, its handler the buttons' owner.
#include <functional>
#include <string>

#include "scene_framework/PopupShellLayout.h"

struct NoticePicture {
    const char* name;  // the object's name
    const char* frame; // the frame of the "menus" atlas
    float y;           // its height on the panel
    float scale;
};

// The message's text mesh "textName" showing `text`.
engine::TextMesh* AddNoticeBody(const PopupShell& shell, engine::Object* owner, NoticePicture picture,
                                const char* textName, const std::string& text, int textSize, std::function<void()> onOK,
                                std::function<void()> onClose);
