/*
 * Keeps a frame counter and a table of weak references by texture id, and compares a texture's
 * last drawn frame with the counter to decide whether its pixels stay decoded. Track enters a
 * texture. Frame advances the counter, runs the drawn textures through Use, which restores missing
 * pixels, and only then sweeps the table for expired or idle entries. Prepare takes the same path
 * through Use ahead of a draw, then moves the stamp into the future. The static methods share one
 * process-wide state.
 */
#include "engine/render/TextureResidency.h"

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace engine {

namespace {

// A megabyte is 1024 * 1024 bytes here, so 1572864 bytes read "1.5 MB".
std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

} // namespace

struct TextureResidency::State {
    std::unordered_map<std::uint64_t, std::weak_ptr<const Texture>> tracked;
    long long frame = 0;
};

TextureResidency::State& TextureResidency::GetState() {
    static State state;
    return state;
}

void TextureResidency::Track(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr || !texture->reloadable()) {
        return;
    }
    State& s = GetState();
    // Stamping now starts the idle count here, so a texture that has not been drawn yet still gets
    // its full idle time.
    texture->SetDrawnFrame(s.frame);
    // The weak reference leaves ownership with the texture's users. Tracking the same id again
    // replaces its entry.
    s.tracked[texture->id()] = texture;
}

void TextureResidency::Use(const std::shared_ptr<const Texture>& texture, const Restored& restored) {
    // Untracked textures (made in code, changed since they were read) keep their pixels anyway.
    if (!texture->reloadable()) {
        return;
    }
    const long long frame = GetState().frame;
    // The stamp alone does not prove that the pixels are there: Track sets it without decoding
    // anything.
    if (texture->drawnFrame() == frame && texture->resident()) {
        return;
    }
    texture->SetDrawnFrame(frame);
    if (!texture->resident()) {
        texture->Restore();
        Log::Info("Texture " + texture->name() + " read: " + Megabytes(texture->bytes()));
        if (restored) {
            restored(texture);
        }
    }
}

void TextureResidency::Prepare(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr) {
        return;
    }
    // Straight into the back end, as a texture read again in a frame is: no second copy waits for the first draw.
    Use(texture, [](const std::shared_ptr<const Texture>& read) { Graphics::backend().Upload(read); });
    // Prepared at frame 10, the stamp becomes 100 and the sweep lets the texture go at frame 191,
    // against 101 for one last drawn at frame 10. A draw in between puts the stamp back to the
    // current frame, and the ordinary idle time applies again.
    texture->SetDrawnFrame(GetState().frame + kIdleFrames);
}

int TextureResidency::Frame(const DrawList& frame, const Restored& restored) {
    State& s = GetState();
    // Counts up before anything is stamped, so what this pass draws has an idle count of 0 in the
    // sweep below.
    ++s.frame;
    int released = 0;
    if (s.tracked.empty()) {
        return released;
    }
    const Texture* previous = nullptr;
    for (const CameraDraw& camera : frame.cameras) {
        for (const DrawItem& item : camera.items) {
            // Items in a row mostly share their atlas.
            if (item.texture != nullptr && item.texture.get() != previous) {
                previous = item.texture.get();
                Use(item.texture, restored);
            }
        }
    }
    for (auto it = s.tracked.begin(); it != s.tracked.end();) {
        std::shared_ptr<const Texture> texture = it->second.lock();
        if (texture == nullptr) {
            // The owners have dropped this texture. erase already gives the next entry, so this
            // path must skip the ++it below.
            it = s.tracked.erase(it);
            continue;
        }
        if (texture->resident() && texture->reloadable() && s.frame - texture->drawnFrame() > kIdleFrames) {
            texture->Release();
            ++released;
            Log::Info("Texture " + texture->name() + " let go: " + Megabytes(texture->bytes()));
        }
        ++it;
    }
    return released;
}

std::vector<TextureResidency::Entry> TextureResidency::Account() {
    std::vector<Entry> entries;
    for (const auto& [id, tracked] : GetState().tracked) {
        if (auto texture = tracked.lock()) {
            entries.push_back(Entry{texture->name(), texture->residency(), texture->bytes()});
        }
    }
    // The table has no order of its own; ResidentNames relies on this sort as well.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::string> TextureResidency::ResidentNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Account()) {
        if (entry.residency != Texture::Residency::Released) {
            names.push_back(entry.name);
        }
    }
    return names;
}

void TextureResidency::Reset() {
    State& s = GetState();
    s.tracked.clear();
    s.frame = 0;
}

} // namespace engine
