#pragma once
// Where frames go: the null back end (headless, draws nothing) or SDL2 (a window, or an offscreen software
// surface). The render pass keeps the last draw list itself (Graphics::lastDrawList), whatever the back end.
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Draws one frame.
    virtual void Present(const DrawList& frame) = 0;
    // The last frame's pixels (Screen-sized), when the back end draws any; null otherwise.
    virtual std::shared_ptr<Texture> ReadPixels() const { return nullptr; }
    // Makes the back end's copy of a texture now, ahead of the frame that draws it (a texture just decoded again can
    // then hand its pixels over at once).
    virtual void Upload(const std::shared_ptr<const Texture>& /*texture*/) {}
    // Drops the back end's copies of textures that were let go (or are gone), at once, whether a frame is drawn or not.
    virtual void DropReleased() {}
    // What the back end keeps of the last frame's picture may be gone (a window exposed, resized, its renderer
    // reset): the next Present draws everything.
    virtual void Invalidate() {}
};

class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Present(const DrawList&) override { ++framesPresented_; }
    int framesPresented() const { return framesPresented_; }

private:
    int framesPresented_ = 0;
};

} // namespace engine
