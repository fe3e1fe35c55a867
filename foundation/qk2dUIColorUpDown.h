#pragma once
// A tap button's colour book-keeping: records the released ("up") colour of the sprites and text meshes of its
// target (and, when asked, of the target's descendants), can paint the target's own ones in `upColor` for a theme
// change, and logs presses and releases of the tap item on its object while the debug log is on. No colour
// changes on press or release: `downColor` and `tweenDuration` are kept for the scenes that set them.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"

#include <vector>

class qk2dUIColorUpDown : public engine::Behaviour {
public:
    using RequiredComponents = engine::Requires<engine::TapItem>;

    struct Qk2dColorSprite {
        engine::Ref<engine::Sprite> qk2dSprite;
        engine::Color upColor = engine::Color::white();
    };
    struct Qk2dColorTextMesh {
        engine::Ref<engine::TextMesh> qk2dTextMesh;
        engine::Color upColor = engine::Color::white();
        engine::Color upBottomColor = engine::Color::white();
    };

    qk2dUIColorUpDown() = default;
    qk2dUIColorUpDown(const qk2dUIColorUpDown&) = default;

    // When set, its object is the target.
    engine::Ref<engine::Sprite> buttonSprite;
    // Whether the target's descendants (inactive ones too) are recorded as well.
    bool isChildTween = false;
    float tweenDuration = 0.2f;
    engine::Color upColor = engine::Color::white();
    engine::Color downColor = engine::Color::white();

    engine::Color UpColor() const { return upColor; }
    void SetUpColor(engine::Color color) { upColor = color; }

    // Records every gathered sprite and text mesh: those on the target itself with `upColor` (and painted in it
    // when isChangeTheme), the others with their present colour. Records add up over calls.
    void SetColor(bool isChangeTheme);
    void OnChangeTheme() { SetColor(true); }
    void OnDown(engine::TapItem* item);
    void OnUp(engine::TapItem* item);

    engine::GameObject* target() const { return target_.Get(); }
    const std::vector<Qk2dColorSprite>& qk2dSprites() const { return qk2dSprites_; }
    const std::vector<Qk2dColorTextMesh>& qk2dTextMeshs() const { return qk2dTextMeshs_; }

protected:
    void Start() override { SetColor(false); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<engine::TapItem*>::Handler Handler(void (qk2dUIColorUpDown::*method)(engine::TapItem*),
                                                     const char* name);

    engine::Ref<engine::GameObject> target_;
    std::vector<Qk2dColorSprite> qk2dSprites_;
    std::vector<Qk2dColorTextMesh> qk2dTextMeshs_;
};
