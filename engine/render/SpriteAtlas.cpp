/*
 * Turns a JSON frame table and an image into a list of quads ready to draw. ReadFrameTable checks
 * the form of the JSON and fills a FrameTable; Create then checks the frames against the image and
 * works out corners and texture coordinates. Frames given in code enter at Create, so they meet
 * the same range checks as loaded ones. Faults travel back as false or null with the reason in an
 * optional error string, which Load writes to the log. The first fault ends the work, and no
 * partial atlas is returned.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/log/Log.h"
#include "engine/storage/JsonParser.h"
#include "engine/render/TextureResidency.h"
#include "engine/storage/Resources.h"

#include <cmath>
#include <optional>
#include <unordered_set>

namespace engine {

namespace {

// What a table says before its image is known. The initial values stand for members the JSON
// leaves out.
struct FrameTable {
    std::string textureName; // empty: the atlas's own name
    float pixelsPerUnit = SpriteAtlas::kDefaultPixelsPerUnit;
    std::vector<SpriteFrame> frames;
};

// Returns false so that a bool reader can report and leave in one statement; Create uses it for
// the message and returns null itself. A null `error` drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// A value of the wrong type and an infinite or NaN number give the same empty result, so callers
// need one test.
std::optional<double> FiniteNumber(const JsonValue& value) {
    const JsonNumber* n = value.AsNumber();
    if (n == nullptr || !std::isfinite(n->value)) {
        return std::nullopt;
    }
    return n->value;
}

// Reads an array of exactly `count` numbers (integers when asked).
bool ReadNumbers(const JsonValue& value, std::size_t count, bool integers, std::vector<double>& out) {
    const JsonValue::Array* array = value.AsArray();
    if (array == nullptr || array->size() != count) {
        return false;
    }
    // ReadFrame passes the same vector for rect, pivot and border, so earlier numbers must go
    // first.
    out.clear();
    for (const JsonValue& item : *array) {
        if (integers) {
            const JsonNumber* n = item.AsNumber();
            // The limit of 2^30 (1073741824) either way keeps the later casts to int in range, and
            // a double holds such integers exactly.
            if (n == nullptr || !n->integer || *n->integer < -(1LL << 30) || *n->integer > (1LL << 30)) {
                return false;
            }
            out.push_back(static_cast<double>(*n->integer));
        } else {
            auto number = FiniteNumber(item);
            if (!number) {
                return false;
            }
            out.push_back(*number);
        }
    }
    return true;
}

// Fills `frame` from one array entry. On failure it may be half filled, and ReadFrameTable then
// drops it. Sizes and positions are checked later, by CheckFrame, because the image is not known
// here.
bool ReadFrame(const JsonValue& value, std::size_t index, SpriteFrame& frame, std::string* error) {
    const std::string where = "frame " + std::to_string(index);
    if (!value.IsObject()) {
        return Fail(error, where + " is not an object");
    }
    const JsonValue* name = value.Find("name");
    if (name == nullptr || name->AsString() == nullptr) {
        return Fail(error, where + " has no \"name\" text");
    }
    frame.name = *name->AsString();
    // Messages up to here can give just the index; from now on they quote the name as well.
    const std::string named = where + " (\"" + frame.name + "\")";
    std::vector<double> numbers;
    const JsonValue* rect = value.Find("rect");
    if (rect == nullptr || !ReadNumbers(*rect, 4, true, numbers)) {
        return Fail(error, named + " needs \"rect\": [x, y, width, height] in whole pixels");
    }
    frame.x = static_cast<int>(numbers[0]);
    frame.y = static_cast<int>(numbers[1]);
    frame.width = static_cast<int>(numbers[2]);
    frame.height = static_cast<int>(numbers[3]);
    // A missing pivot keeps the centre from SpriteFrame, but a malformed one is refused rather
    // than replaced by that default. The border below follows the same rule.
    if (const JsonValue* pivot = value.Find("pivot")) {
        if (!ReadNumbers(*pivot, 2, false, numbers)) {
            return Fail(error, named + " has a \"pivot\" that is not [x, y]");
        }
        frame.pivot = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    }
    if (const JsonValue* border = value.Find("border")) {
        if (!ReadNumbers(*border, 4, false, numbers)) {
            return Fail(error, named + " has a \"border\" that is not [left, bottom, right, top]");
        }
        frame.border = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                        static_cast<float>(numbers[3])};
    }
    return true;
}

bool ReadFrameTable(std::string_view json, FrameTable& table, std::string* error) {
    auto parsed = JsonParser::Parse(json);
    if (!parsed) {
        return Fail(error, "not JSON: " + parsed.Error().Describe());
    }
    if (!parsed->IsObject()) {
        return Fail(error, "the frame table is not a JSON object");
    }
    if (const JsonValue* texture = parsed->Find("texture")) {
        // An empty name is refused, so an empty `textureName` in the table can mean just one thing
        // to Load: the member was absent.
        if (texture->AsString() == nullptr || texture->AsString()->empty()) {
            return Fail(error, "\"texture\" is not a resource name");
        }
        table.textureName = *texture->AsString();
    }
    if (const JsonValue* ppu = parsed->Find("pixelsPerUnit")) {
        auto number = FiniteNumber(*ppu);
        if (!number || *number <= 0.0) {
            return Fail(error, "\"pixelsPerUnit\" is not a positive number");
        }
        // Narrowing can round a tiny positive double such as 1e-60 to 0, which is why Create tests
        // the float again.
        table.pixelsPerUnit = static_cast<float>(*number);
    }
    const JsonValue* frames = parsed->Find("frames");
    // The array is required but may be empty, which gives an atlas without frames.
    if (frames == nullptr || frames->AsArray() == nullptr) {
        return Fail(error, "no \"frames\" array");
    }
    for (std::size_t i = 0; i < frames->AsArray()->size(); ++i) {
        SpriteFrame frame;
        if (!ReadFrame((*frames->AsArray())[i], i, frame, error)) {
            return false;
        }
        table.frames.push_back(std::move(frame));
    }
    return true;
}

// Tests one frame against the size of its image. Create relies on it before dividing by that size
// to get texture coordinates.
bool CheckFrame(const SpriteFrame& frame, const Texture& texture, std::string* error) {
    const std::string named = "frame \"" + frame.name + "\"";
    if (frame.width <= 0 || frame.height <= 0) {
        return Fail(error, named + " has no area");
    }
    // Touching the far edge is allowed: in an image 256 wide, x 200 with width 56 ends at 256 and
    // passes, while width 57 is refused.
    if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > texture.width() ||
        frame.y + frame.height > texture.height()) {
        return Fail(error, named + " lies outside the " + std::to_string(texture.width()) + " x " +
                               std::to_string(texture.height()) + " image");
    }
    // The pivot must be finite but is not held to 0..1, so it may lie outside the frame.
    if (!std::isfinite(frame.pivot.x) || !std::isfinite(frame.pivot.y)) {
        return Fail(error, named + " has a pivot that is not a number");
    }
    const SpriteBorder& b = frame.border;
    for (float side : {b.left, b.bottom, b.right, b.top}) {
        // NaN compares false with everything, so the sign test alone would let it through.
        if (!std::isfinite(side) || side < 0.0f) {
            return Fail(error, named + " has a negative border");
        }
    }
    // Borders may use up the frame exactly: 10 + 10 in a width of 20 passes and leaves a centre of
    // no width.
    if (b.left + b.right > static_cast<float>(frame.width) || b.bottom + b.top > static_cast<float>(frame.height)) {
        return Fail(error, named + " has borders wider than the frame");
    }
    return true;
}

} // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Create(std::string name, std::shared_ptr<const Texture> texture,
                                                       const std::vector<SpriteFrame>& frames, float pixelsPerUnit,
                                                       std::string* error) {
    if (texture == nullptr) {
        Fail(error, "no image");
        return nullptr;
    }
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
        Fail(error, "pixels per unit must be positive");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->name_ = std::move(name);
    atlas->texture_ = std::move(texture);
    atlas->pixelsPerUnit_ = pixelsPerUnit;
    // `texture` has been moved from by now; the image must be read through the atlas.
    const float texW = static_cast<float>(atlas->texture_->width());
    const float texH = static_cast<float>(atlas->texture_->height());
    std::unordered_set<std::string> names;
    for (const SpriteFrame& frame : frames) {
        if (frame.name.empty()) {
            Fail(error, "a frame has an empty name");
            return nullptr;
        }
        // Find returns the first match, so a second frame of the same name could not be reached by
        // name.
        if (!names.insert(frame.name).second) {
            Fail(error, "frame \"" + frame.name + "\" appears twice");
            return nullptr;
        }
        if (!CheckFrame(frame, *atlas->texture_, error)) {
            return nullptr;
        }
        SpriteDefinition def;
        def.frame = frame;
        def.pixelsPerUnit = pixelsPerUnit;
        def.texture = atlas->texture_;
        const Vector2 size = def.size();
        // Moves the pivot to the origin. An 80 x 100 frame at 100 pixels per unit is 0.8 x 1
        // units; with pivot (0.5, 0.5) left is -0.4 and bottom is -0.5. The corners below follow
        // the order of SpriteDefinition::Corner, as do the `uvs`.
        const float left = -frame.pivot.x * size.x;
        const float bottom = -frame.pivot.y * size.y;
        def.positions = {Vector2(left, bottom), Vector2(left + size.x, bottom), Vector2(left, bottom + size.y),
                         Vector2(left + size.x, bottom + size.y)};
        const float u0 = static_cast<float>(frame.x) / texW;
        const float u1 = static_cast<float>(frame.x + frame.width) / texW;
        // Frame rows count down from the top while v counts up from the bottom, hence the
        // subtraction. In an image 200 high, y 0 with height 100 gives v0 = 0.5 and v1 = 1.
        const float v0 = 1.0f - static_cast<float>(frame.y + frame.height) / texH;
        const float v1 = 1.0f - static_cast<float>(frame.y) / texH;
        def.uvs = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u0, v1), Vector2(u1, v1)};
        atlas->definitions_.push_back(std::move(def));
    }
    return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                         std::shared_ptr<const Texture> texture, std::string* error) {
    // The caller supplies the image, so a "texture" member is checked for form but not used to
    // pick one.
    FrameTable table;
    if (!ReadFrameTable(json, table, error)) {
        return nullptr;
    }
    return Create(std::move(name), std::move(texture), table.frames, table.pixelsPerUnit, error);
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
    const std::string file = std::string(name) + kFrameTableExtension;
    // Logs and yields null, so each failing step below can return its result directly.
    auto refuse = [&file](const std::string& why) {
        Log::Error("Sprite atlas " + file + ": " + why);
        return nullptr;
    };
    auto text = Resources::LoadText(file);
    if (!text) {
        return refuse("not found");
    }
    // The table is read before the image because it may name a different one.
    FrameTable table;
    std::string error;
    if (!ReadFrameTable(*text, table, &error)) {
        return refuse(error);
    }
    const std::string textureName = table.textureName.empty() ? std::string(name) : table.textureName;
    std::shared_ptr<const Texture> texture = Texture::Load(textureName);
    if (texture == nullptr) {
        return refuse("its image " + textureName + Texture::kPngExtension + " cannot be read");
    }
    auto atlas = Create(std::string(name), std::move(texture), table.frames, table.pixelsPerUnit, &error);
    if (atlas == nullptr) {
        return refuse(error);
    }
    // Its pixels are read when it is first drawn and let go while nothing draws it.
    TextureResidency::Track(atlas->texture());
    return atlas;
}

// A linear search for an exact match. The pointer leads into `definitions_`, so it is good while
// the atlas lives.
const SpriteDefinition* SpriteAtlas::Find(std::string_view frameName) const {
    for (const SpriteDefinition& def : definitions_) {
        if (def.frame.name == frameName) {
            return &def;
        }
    }
    return nullptr;
}

} // namespace engine
