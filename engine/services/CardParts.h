#pragma once
// The parts the stand-ins' placeholder cards (the ads', the store review's) are made of: a persistent root canvas
// over everything, boxes in it, frames from the services' sprite collection, labels and buttons.
//
// A CardParts holds what the build's assets folder offers to draw with, looked up as a card is built. Without the
// atlas the frames take plain colours, and without the font the labels are kept but switched off, so a test that
// runs without them still gets the whole tree and no error.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Image;
class RectTransform;
class SpriteCollection;
class Text;
class Transform;

class CardParts {
public:
    // The cards' dark ink, the light ink of their buttons, and the plain colour of their green buttons.
    static constexpr Color kInk{0.16f, 0.13f, 0.10f, 1.0f};
    static constexpr Color kLightInk{0.98f, 0.96f, 0.90f, 1.0f};
    static constexpr Color kButtonFill{0.35f, 0.63f, 0.36f, 1.0f};

    // The root of a card tree and its canvas units per screen pixel.
    struct Root {
        GameObject* object = nullptr;
        float scale = 1.0f;
    };

    // Looks the sprite collection `atlas` and the default font up in the assets folder. When an assets folder is
    // set but has no atlas, an info line says so: "<owner>: the assets folder has no <atlas>; <cards> drawn in
    // plain colours", with `cards` such as "the ad cards are".
    CardParts(const char* atlas, const char* owner, const char* cards);

    // A persistent root canvas of the highest sort order, scaled with the screen's width: it draws over every camera
    // and every other canvas and takes the pointers first.
    static Root MakeRoot(const char* name);
    // The middle of the screen's safe area, in canvas units from the screen's lower-left corner.
    static Vector2 SafeCentre(float scale);

    // Boxes with their pivot in their middle: one filling its parent; one placed by its middle in canvas units
    // from the parent's lower-left corner; one placed by its middle's offset from the parent's middle.
    static RectTransform* Stretched(const std::string& name, Transform* parent);
    static RectTransform* Placed(const std::string& name, Transform* parent, Vector2 middle, Vector2 size);
    static RectTransform* Centred(const std::string& name, Transform* parent, Vector2 offset, Vector2 size);

    // Draws the atlas's frame, sliced, on the box; the plain colour when the atlas or the frame is missing.
    Image* Paint(RectTransform* rect, const char* frame, Color fallback) const;
    // A label centred in its box. Labels never take pointers: a tap on one belongs to what it is written on.
    Text* Write(const std::string& name, Transform* parent, const std::string& text, int size, Color color,
                Vector2 offset, Vector2 box) const;
    // A framed button centred at `offset` with its name written on it in light ink; a tap runs `action`, under the
    // handler name `handler`.
    RectTransform* AddButton(const std::string& name, Transform* parent, Vector2 offset, Vector2 size,
                             const char* frame, Color fallback, const char* handler,
                             std::function<void()> action) const;
    // Makes the object a button whose taps run `action`.
    static void OnTap(GameObject* object, const char* handler, std::function<void()> action);

private:
    std::shared_ptr<const SpriteCollection> atlas_;
    bool fonts_ = false;
};

} // namespace engine
