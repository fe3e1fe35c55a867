/*
 * Gathers the sprites and text meshes of a button's target and records their released colours,
 * painting the target's own ones on a theme change. Start and OnChangeTheme both go through
 * SetColor, which first settles the target and then appends to the two record lists. Separately,
 * OnEnable and OnDisable attach and detach the press and release handlers on the tap item of the
 * same object.
 */
#include "foundation/qk2dUIColorUpDown.h"

#include "engine/core/GameObject.h"
#include "foundation/AppConfig.h"

void qk2dUIColorUpDown::SetColor(bool isChangeTheme) {
    // The button sprite's object wins on each call; without one, a target kept from an earlier
    // call stays, and the own object is the last resort.
    if (engine::Sprite* sprite = buttonSprite.Get(); sprite != nullptr) {
        target_ = sprite->gameObject();
    }
    if (target_.Get() == nullptr) {
        target_ = gameObject();
    }
    engine::GameObject* target = target_.Get();

    const std::vector<engine::Sprite*> sprites =
        isChildTween ? target->GetComponentsInChildren<engine::Sprite>(true) : target->GetComponents<engine::Sprite>();
    for (engine::Sprite* sprite : sprites) {
        Qk2dColorSprite record;
        record.qk2dSprite = sprite;
        if (sprite->gameObject() == target) {
            record.upColor = upColor;
            if (isChangeTheme) {
                sprite->SetColor(upColor);
            }
        } else {
            // Read at the time of the call, so a later call can record another colour for the same
            // descendant.
            record.upColor = sprite->color();
        }
        qk2dSprites_.push_back(record);
    }

    const std::vector<engine::TextMesh*> texts = isChildTween ? target->GetComponentsInChildren<engine::TextMesh>(true)
                                                              : target->GetComponents<engine::TextMesh>();
    for (engine::TextMesh* text : texts) {
        Qk2dColorTextMesh record;
        record.qk2dTextMesh = text;
        if (text->gameObject() == target) {
            record.upColor = upColor;
            if (isChangeTheme) {
                text->SetColor(upColor);
            }
        } else {
            record.upColor = text->color();
        }
        // Without a gradient the bottom colour of the record stays at its white default.
        if (text->useGradient()) {
            record.upBottomColor = text->color2();
        }
        qk2dTextMeshs_.push_back(record);
    }
}

void qk2dUIColorUpDown::OnDown(engine::TapItem* /*item*/) {
    AppConfig::LogTog("qk2dUIColorUpDown::::::::::::::: OnDown");
}

void qk2dUIColorUpDown::OnUp(engine::TapItem* /*item*/) {
    AppConfig::LogTog("qk2dUIColorUpDown::::::::::::::: OnUp");
}

engine::Event<engine::TapItem*>::Handler qk2dUIColorUpDown::Handler(void (qk2dUIColorUpDown::*method)(engine::TapItem*),
                                                                    const char* name) {
    // OnDisable builds its handlers anew instead of keeping those it added, so removal depends on
    // the same object, method and name being given both times.
    return engine::Event<engine::TapItem*>::Handler::Method(this, method, name);
}

void qk2dUIColorUpDown::OnEnable() {
    if (auto* item = GetComponent<engine::TapItem>(); item != nullptr) {
        item->onPress += Handler(&qk2dUIColorUpDown::OnDown, "OnDown");
        item->onRelease += Handler(&qk2dUIColorUpDown::OnUp, "OnUp");
    }
}

void qk2dUIColorUpDown::OnDisable() {
    if (auto* item = GetComponent<engine::TapItem>(); item != nullptr) {
        item->onPress -= Handler(&qk2dUIColorUpDown::OnDown, "OnDown");
        item->onRelease -= Handler(&qk2dUIColorUpDown::OnUp, "OnUp");
    }
}
