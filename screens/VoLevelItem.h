#pragma once
// One level cell of the level select: the level number, the lock or the opened look, the level's thumbnail (grey
// while locked), the stars earned and the gift mark. The pager makes the cells from the level template and the
// level select fills each with SetData and attaches its click action. The template's tap item sends its click to
// OnClickLevelItem by message, so every copy of the template keeps it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Material;
class MeshFilter;
class MeshRenderer;
class TapItem;
class TextMesh;
class Variant;
} // namespace engine

class VoLevelItem : public engine::Behaviour {
public:
    // The message the cell's tap item sends on a click.
    static constexpr const char* kClickMessage = "OnClickLevelItem";
    static constexpr const char* kNetworkErrorText = "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME";
    // A thumbnail smaller than this box (in its own units) is enlarged to fill it.
    static constexpr float kThumbBox = 2.1f;

    VoLevelItem();
    // A copy's references are remapped into the copied cell by the engine.
    VoLevelItem(const VoLevelItem&) = default;

    // Set by the layout.
    engine::Ref<engine::TextMesh> levelIndex;
    engine::Ref<engine::MeshFilter> thumb;
    engine::Ref<engine::MeshRenderer> thumbRend;
    engine::Ref<engine::GameObject> star1;
    engine::Ref<engine::GameObject> star2;
    engine::Ref<engine::GameObject> star3;
    engine::Ref<engine::GameObject> unlockedUI;
    engine::Ref<engine::GameObject> lockedUI;
    engine::Ref<engine::GameObject> giftIcon;
    engine::Ref<engine::GameObject> giftShadow;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> grayMaterial;

    int packNum = 0;
    int levelNum = 0;
    bool isOpened = false;
    // Run with the level index by an accepted tap; empty on a cell that shows no level.
    std::function<void(int)> onClickItem;

    // Shows level `level` of pack `pack` from its saved record (every level opened in debug builds).
    void SetData(int pack, int level);
    // A click of the cell's tap item. Outside debug builds an offline device gets the network message box and
    // nothing else; a locked cell or an item still pressed does nothing. Then the click action runs.
    void OnClickLevelItem(engine::TapItem* item);

private:
    void OnClickMessage(const engine::Variant& item);
    void SetThumbnail(int pack, int level);
};
