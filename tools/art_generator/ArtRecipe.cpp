/*
 * Turns the JSON text of an atlas recipe into a checked ArtRecipe, or into one error text that
 * tells the first fault found. Load reads the file and hands its text to Parse, which reads the
 * atlas settings, then the tile style, then the faces and the listed frames; the style must come
 * before both, because tile frames copy their size from it. The Read helpers fill an out parameter
 * and stop with false at the first fault, so a half-filled value is left behind and Parse drops
 * it. Checks that need the whole recipe, such as a missing tile style, run at the end of Parse.
 */
#include "tools/art_generator/ArtRecipe.h"

#include "engine/storage/JsonParser.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

// The kinds a recipe may list. "tile_face" is left out because Parse makes those frames itself
// from the faces. A new kind also needs a branch in ColorsOf, or its colours go unchecked, and a
// place in the error text of ReadFrame.
const std::set<std::string, std::less<>>& FrameKinds() {
    static const std::set<std::string, std::less<>> kinds = {
        "tile_back", "tile_bird", "tile_gold", "tile_shape", "panel", "button", "star",
        "icon",      "glow",      "sparkle",   "dot",        "bird",  "mascot", "wheel"};
    return kinds;
}

// The colours each kind draws with; a recipe must name them all.
std::vector<std::string> ColorsOf(std::string_view kind, bool glyphIcon) {
    if (kind == "tile_back") {
        return {"back", "pattern"};
    }
    if (kind == "tile_bird") {
        return {"body", "wing", "beak", "eye"};
    }
    if (kind == "tile_gold") {
        return {"gold", "shine", "mark"};
    }
    if (kind == "panel") {
        return {"fill", "edge"};
    }
    if (kind == "button") {
        return {"fill", "lip"};
    }
    if (kind == "star") {
        return {"fill", "edge"};
    }
    if (kind == "tile_shape" || kind == "glow" || kind == "dot") {
        return {"fill"};
    }
    if (kind == "sparkle") {
        return {"fill", "detail"};
    }
    if (kind == "wheel") {
        return {"fill", "detail", "edge"};
    }
    if (kind == "bird") {
        return {"body", "wing", "beak", "eye"};
    }
    if (kind == "mascot") {
        return {"body", "belly", "wing", "beak", "eye"};
    }
    if (kind == "icon") {
        // A glyph is drawn in one colour, while an icon's drawn shape needs a second one for its
        // details.
        return glyphIcon ? std::vector<std::string>{"fill"} : std::vector<std::string>{"fill", "detail"};
    }
    // ReadFrame checks the kind against FrameKinds first, and each of those has a branch above, so
    // a listed frame does not get here.
    return {};
}

// The icons that can be drawn without a font glyph. The error text in ReadFrame repeats these
// names and has to change with them.
const std::set<std::string, std::less<>>& IconShapes() {
    static const std::set<std::string, std::less<>> shapes = {"heart", "coin",  "hint",  "bomb", "shuffle",
                                                              "clock", "pause", "close", "lock"};
    return shapes;
}

// The wing poses of a flying bird's frames.
const std::set<std::string, std::less<>>& BirdPoses() {
    static const std::set<std::string, std::less<>> poses = {"up", "level", "down"};
    return poses;
}

// Returns false in every case, so a reader can report and leave in one statement with `return
// Fail(...)`. Functions that return an optional call it for the text alone. A null `error` means
// that the caller does not want the reason.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// Takes the result of Find as it is: a missing field, a value that is no number and a number
// without a whole form all give nullopt, so callers need one test for the three.
std::optional<long long> Integer(const JsonValue* value) {
    if (value == nullptr || value->AsNumber() == nullptr || !value->AsNumber()->integer) {
        return std::nullopt;
    }
    return *value->AsNumber()->integer;
}

// Like Integer, but a fraction is accepted too; used for the radii.
std::optional<double> Number(const JsonValue* value) {
    if (value == nullptr || value->AsNumber() == nullptr) {
        return std::nullopt;
    }
    return value->AsNumber()->value;
}

// An array of `count` whole numbers within [low, high].
bool Integers(const JsonValue* value, std::size_t count, long long low, long long high, std::vector<int>& out) {
    if (value == nullptr || value->AsArray() == nullptr || value->AsArray()->size() != count) {
        return false;
    }
    out.clear();
    for (const JsonValue& item : *value->AsArray()) {
        auto n = Integer(&item);
        if (!n || *n < low || *n > high) {
            // `out` may already hold the items before the faulty one here, so a caller must not
            // use it after false.
            return false;
        }
        out.push_back(static_cast<int>(*n));
    }
    return true;
}

// `where` names the field at the head of the message. A missing value and one that is not a string
// are reported alike; a string that does not parse is quoted, so the author of a recipe can find
// it.
bool ReadColor(const JsonValue* value, const std::string& where, ArtColor& out, std::string* error) {
    if (value == nullptr || value->AsString() == nullptr) {
        return Fail(error, where + " needs a colour \"#RRGGBB\"");
    }
    auto color = ParseArtColor(*value->AsString());
    if (!color) {
        return Fail(error, where + ": '" + *value->AsString() + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    out = *color;
    return true;
}

bool ReadTileStyle(const JsonValue& value, TileStyle& style, std::string* error) {
    if (!value.IsObject()) {
        return Fail(error, "\"tile\" is not an object");
    }
    std::vector<int> size;
    if (!Integers(value.Find("size"), 2, 16, 1024, size)) {
        return Fail(error, "\"tile\" needs \"size\": [width, height], 16 to 1024 pixels");
    }
    style.width = size[0];
    style.height = size[1];
    auto thickness = Integer(value.Find("thickness"));
    // Multiplying instead of dividing avoids rounding: with a smaller side of 150, a thickness of
    // 37 gives 148 and passes, while 38 gives 152 and is refused.
    if (!thickness || *thickness < 0 || *thickness * 4 > std::min(style.width, style.height)) {
        return Fail(error, "\"tile\" needs a \"thickness\" of 0 to a quarter of its smaller side");
    }
    style.thickness = static_cast<int>(*thickness);
    auto radius = Number(value.Find("radius"));
    if (!radius || *radius < 0.0) {
        return Fail(error, "\"tile\" needs a \"radius\" of 0 or more");
    }
    style.radius = static_cast<float>(*radius);
    // `&&` stops at the first bad colour, so `error` keeps the reason of that one.
    return ReadColor(value.Find("face"), "\"tile\" \"face\"", style.face, error) &&
           ReadColor(value.Find("side"), "\"tile\" \"side\"", style.side, error) &&
           ReadColor(value.Find("edge"), "\"tile\" \"edge\"", style.edge, error);
}

// Reads one entry of "faces". Whether two faces share a tile number is not seen here; Parse finds
// that through the frame names.
bool ReadFace(const JsonValue& value, std::size_t index, TileFace& face, std::string* error) {
    const std::string where = "face " + std::to_string(index);
    auto tile = Integer(value.Find("tile"));
    if (!value.IsObject() || !tile || *tile < 1 || *tile > 9999) {
        return Fail(error, where + " needs a \"tile\" number of 1 or more");
    }
    face.tile = static_cast<int>(*tile);
    const JsonValue* glyph = value.Find("glyph");
    // A missing glyph, one that is not a string and a malformed one all end as nullopt and share
    // the message below.
    auto cp = glyph != nullptr && glyph->AsString() != nullptr ? ParseCodePoint(*glyph->AsString()) : std::nullopt;
    if (!cp) {
        return Fail(error, where + " (tile " + std::to_string(face.tile) + ") needs a \"glyph\" like \"U+1F010\"");
    }
    face.glyph = *cp;
    return ReadColor(value.Find("ink"), where + " \"ink\"", face.ink, error);
}

// The order of the steps matters. The name comes first so that later messages can quote it, the
// kind next because it decides where the size comes from, and the glyph before the shape and the
// colours, which both depend on whether there is one.
bool ReadFrame(const JsonValue& value, std::size_t index, const TileStyle& tile, FrameRecipe& frame,
               std::string* error) {
    const std::string where = "frame " + std::to_string(index);
    if (!value.IsObject()) {
        return Fail(error, where + " is not an object");
    }
    const JsonValue* name = value.Find("name");
    if (name == nullptr || name->AsString() == nullptr || name->AsString()->empty()) {
        return Fail(error, where + " needs a \"name\"");
    }
    frame.name = *name->AsString();
    const std::string named = "frame \"" + frame.name + "\"";
    const JsonValue* kind = value.Find("kind");
    if (kind == nullptr || kind->AsString() == nullptr || !FrameKinds().contains(*kind->AsString())) {
        return Fail(error, named + " needs a \"kind\": tile_back, tile_bird, tile_gold, tile_shape, panel, button, "
                                   "star, icon, glow, sparkle, dot, bird, mascot or wheel");
    }
    frame.kind = *kind->AsString();
    // Tile kinds take the size of the tile style, and a "size" field on them is not read. Without
    // a "tile" in the recipe this copies the defaults of TileStyle, and Parse refuses the frame
    // afterwards.
    if (frame.kind.rfind("tile_", 0) == 0) {
        frame.width = tile.width;
        frame.height = tile.height;
    } else {
        std::vector<int> size;
        if (!Integers(value.Find("size"), 2, 4, 1024, size)) {
            return Fail(error, named + " needs \"size\": [width, height], 4 to 1024 pixels");
        }
        frame.width = size[0];
        frame.height = size[1];
    }
    // The glyph is optional for each listed kind. ParseCodePoint refuses 0, so a glyph that was
    // given cannot be mistaken for the 0 that means none.
    if (const JsonValue* glyph = value.Find("glyph")) {
        auto cp = glyph->AsString() != nullptr ? ParseCodePoint(*glyph->AsString()) : std::nullopt;
        if (!cp) {
            return Fail(error, named + " has a \"glyph\" that is not like \"U+2605\"");
        }
        frame.glyph = *cp;
    }
    // A glyph wins over a shape: when an icon has both, the shape is neither checked nor stored.
    if (frame.kind == "icon" && frame.glyph == 0) {
        const JsonValue* shape = value.Find("shape");
        if (shape == nullptr || shape->AsString() == nullptr || !IconShapes().contains(*shape->AsString())) {
            return Fail(error, named + " needs a \"glyph\" or a \"shape\": heart, coin, hint, bomb, shuffle, clock, "
                                       "pause, close or lock");
        }
        frame.shape = *shape->AsString();
    }
    // Birds keep their wing pose in the same `shape` field that icons use for their drawing, but
    // check it against another list.
    if (frame.kind == "bird") {
        const JsonValue* pose = value.Find("shape");
        if (pose == nullptr || pose->AsString() == nullptr || !BirdPoses().contains(*pose->AsString())) {
            return Fail(error, named + " needs a \"shape\" (the wing pose): up, level or down");
        }
        frame.shape = *pose->AsString();
    }
    if (const JsonValue* filled = value.Find("filled")) {
        if (filled->AsBool() == nullptr) {
            return Fail(error, named + " has a \"filled\" that is not true or false");
        }
        frame.filled = *filled->AsBool();
    }
    if (const JsonValue* radius = value.Find("radius")) {
        auto r = Number(radius);
        if (!r || *r < 0.0) {
            return Fail(error, named + " has a negative or missing \"radius\"");
        }
        frame.radius = static_cast<float>(*r);
    }
    if (const JsonValue* border = value.Find("border")) {
        std::vector<int> b;
        // Opposite borders share one side of the frame: left and right must fit the width, bottom
        // and top the height. In a frame 64 pixels wide, a left of 40 with a right of 24 just
        // fits, and a right of 25 is refused.
        if (!Integers(border, 4, 0, 1024, b) || b[0] + b[2] > frame.width || b[1] + b[3] > frame.height) {
            return Fail(error, named + " needs \"border\": [left, bottom, right, top] that fits the frame");
        }
        frame.border = {static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]),
                        static_cast<float>(b[3])};
    }
    const JsonValue* colors = value.Find("colors");
    // Only the colours the kind draws with are read, so others in the recipe are passed over
    // without an error. When "colors" is missing altogether, ReadColor gets null and reports the
    // first colour needed.
    for (const std::string& key : ColorsOf(frame.kind, frame.glyph != 0)) {
        ArtColor color;
        if (!ReadColor(colors != nullptr ? colors->Find(key) : nullptr, named + " colour \"" + key + "\"", color,
                       error)) {
            return false;
        }
        frame.colors[key] = color;
    }
    return true;
}

// The value of one hex digit in either case, or -1 for another character, which callers must test
// before they combine two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// Reads two hex digits per channel and scales 0..255 to 0..1: "#FF8000" gives 1.0, about 0.502 and
// 0.0. Alpha starts at 1, so the short form is opaque.
std::optional<ArtColor> ParseArtColor(std::string_view text) {
    // Only lengths of 7 and 9 leave an even number of digits after '#', which keeps `text[i + 1]`
    // below within the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return ArtColor{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<std::uint32_t> ParseCodePoint(std::string_view text) {
    // Eight characters at most leave one to six digits after "U+", which covers the highest code
    // point, U+10FFFF, and cannot overflow 32 bits.
    if (text.size() < 3 || text.size() > 8 || text.substr(0, 2) != "U+") {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* begin = text.data() + 2;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(begin, end, value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // `at != end` is what refuses a text like "U+26x".
    if (ec != std::errc() || at != end || value == 0 || value > 0x10FFFF) {
        return std::nullopt;
    }
    return value;
}

// Returns a recipe only when every check has passed. On a fault it returns nullopt, with the
// reason in `error` if that is not null.
std::optional<ArtRecipe> ArtRecipe::Parse(std::string_view json, std::string* error) {
    auto parsed = JsonParser::Parse(json);
    if (!parsed) {
        Fail(error, "not JSON: " + parsed.Error().Describe());
        return std::nullopt;
    }
    ArtRecipe recipe;
    const JsonValue& root = *parsed;
    const JsonValue* atlas = root.Find("atlas");
    // The atlas name becomes a file name, so separators and dots are refused: the files then stay
    // directly in the atlases folder, and the extension is the only one.
    if (!root.IsObject() || atlas == nullptr || atlas->AsString() == nullptr || atlas->AsString()->empty() ||
        atlas->AsString()->find_first_of("/\\.") != std::string::npos) {
        Fail(error, "the recipe needs an \"atlas\" name without '/', '\\' or '.'");
        return std::nullopt;
    }
    recipe.atlas = *atlas->AsString();
    // Optional, like the padding: without the field the default in ArtRecipe stays.
    if (const JsonValue* maxWidth = root.Find("maxWidth")) {
        auto w = Integer(maxWidth);
        if (!w || *w < 16 || *w > 8192) {
            Fail(error, "\"maxWidth\" must be 16 to 8192 pixels");
            return std::nullopt;
        }
        recipe.maxWidth = static_cast<int>(*w);
    }
    if (const JsonValue* padding = root.Find("padding")) {
        auto p = Integer(padding);
        if (!p || *p < 0 || *p > 64) {
            Fail(error, "\"padding\" must be 0 to 64 pixels");
            return std::nullopt;
        }
        recipe.padding = static_cast<int>(*p);
    }
    const JsonValue* faces = root.Find("faces");
    const JsonValue* frames = root.Find("frames");
    const JsonValue* tile = root.Find("tile");
    if (tile != nullptr && !ReadTileStyle(*tile, recipe.tile, error)) {
        return std::nullopt;
    }
    // Face frames and listed frames share this set, so a listed frame called "tile_5" clashes with
    // the one made for the face of tile 5.
    std::set<std::string, std::less<>> names;
    if (faces != nullptr) {
        if (faces->AsArray() == nullptr) {
            Fail(error, "\"faces\" is not an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < faces->AsArray()->size(); ++i) {
            TileFace face;
            if (!ReadFace((*faces->AsArray())[i], i, face, error)) {
                return std::nullopt;
            }
            // A face becomes an ordinary frame here, so later steps can treat all frames alike. It
            // does not pass through ReadFrame, and "ink" is its only colour.
            FrameRecipe frame;
            frame.name = "tile_" + std::to_string(face.tile);
            frame.kind = "tile_face";
            frame.width = recipe.tile.width;
            frame.height = recipe.tile.height;
            frame.glyph = face.glyph;
            frame.colors["ink"] = face.ink;
            if (!names.insert(frame.name).second) {
                Fail(error, "tile " + std::to_string(face.tile) + " has two faces");
                return std::nullopt;
            }
            recipe.faces.push_back(face);
            recipe.frames.push_back(std::move(frame));
        }
    }
    if (frames != nullptr) {
        if (frames->AsArray() == nullptr) {
            Fail(error, "\"frames\" is not an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < frames->AsArray()->size(); ++i) {
            FrameRecipe frame;
            if (!ReadFrame((*frames->AsArray())[i], i, recipe.tile, frame, error)) {
                return std::nullopt;
            }
            if (!names.insert(frame.name).second) {
                Fail(error, "frame \"" + frame.name + "\" appears twice");
                return std::nullopt;
            }
            recipe.frames.push_back(std::move(frame));
        }
    }
    for (const FrameRecipe& frame : recipe.frames) {
        // Runs after both lists are read, so it covers the frames made from faces as well as
        // listed tile kinds; without a style they would have been drawn with default sizes and
        // colours.
        if (tile == nullptr && frame.kind.rfind("tile_", 0) == 0) {
            Fail(error, "frame \"" + frame.name + "\" is a tile: the recipe needs a \"tile\" style");
            return std::nullopt;
        }
        // The frame needs its padding on both sides: with the defaults of 2048 and 2, a width of
        // 2044 still fits and 2045 does not.
        if (frame.width + 2 * recipe.padding > recipe.maxWidth) {
            Fail(error, "frame \"" + frame.name + "\" is wider than the atlas");
            return std::nullopt;
        }
    }
    if (recipe.frames.empty()) {
        Fail(error, "the recipe has no frames");
        return std::nullopt;
    }
    return recipe;
}

// Reads the whole file and parses it. Parse does not know the path, so its reason is caught in
// `why` and passed on with the path before it.
std::optional<ArtRecipe> ArtRecipe::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto recipe = Parse(text.str(), &why);
    if (!recipe) {
        Fail(error, path + ": " + why);
    }
    return recipe;
}

// Looks through the frames in order; Parse keeps names unique, so the first hit is the only one in
// a parsed recipe. The pointer leads into `frames` and is no longer valid once that vector grows
// or the recipe is gone. Gives null for an unknown name.
const FrameRecipe* ArtRecipe::Find(std::string_view name) const {
    for (const FrameRecipe& frame : frames) {
        if (frame.name == name) {
            return &frame;
        }
    }
    return nullptr;
}

} // namespace engine
