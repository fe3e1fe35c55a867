#pragma once
// The render pass: in the engine's render phase it collects the enabled cameras (ascending depth) and, for each,
// the renderers of the layers it sees in drawing order (Renderer.h), projects their triangles to the screen and
// hands the frame to the back end. The hook installs itself when a camera is enabled. A frame that would show
// exactly the picture last presented (same cameras, clears, items, vertices, colours, textures and their pixels'
// versions) is built but not presented, unless a present was asked for (a window exposed or resized, a new back end):
// a still scene costs no drawing. Each renderer's triangles and their projection by each camera are kept between frames
// and made again only when what they are made from changed (Renderer::Kept), so a still scene costs little building.
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Graphics {
public:
    // Null installs the null back end (the default).
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();

    // Screen-space drawing among the cameras (the canvas UI): called in each BuildDrawList after the cameras' entries
    // are made, to append its own CameraDraw entries by ascending depth. Each is then put in its place: after the
    // cameras of a lower depth and before those of its depth or more (an infinite depth: over every camera). Empty:
    // none.
    using OverlaySource = std::function<void(DrawList&)>;
    static void SetOverlaySource(OverlaySource source);

    // The frame as the scene stands now, without presenting it.
    static DrawList BuildDrawList();
    // Builds the frame, keeps it as the last draw list and presents it when its picture differs from the last one
    // presented or a present was asked for.
    static void Render();
    static const DrawList& lastDrawList();
    // What the last frame built changed of the picture presented before it: nothing, only items drawn as
    // decorative (DrawItem::decorative), or the picture (a present asked for counts as that).
    enum class FrameChange { None, Decorative, Picture };
    static FrameChange lastFrameChange();
    // Frames built (every render phase).
    static int framesRendered();
    // Frames handed to the back end.
    static int framesPresented();
    // The next frame is presented even when its picture is unchanged: the back end's picture was lost or must be
    // drawn again (a window exposed, resized or restored, its renderer reset).
    static void RequestPresent();

    // Adds the render hook to the frame loop unless it is there (an engine reset drops it).
    static void EnsureRenderHook();

    // Back to the null back end, no last frame, no hook, no overlay; for tests.
    static void Reset();

private:
    struct State;
    static State& GetState();
    // Builds the frame into `list`, reusing what it holds.
    static void BuildInto(DrawList& list);
    // Appends the cameras' entries, made from the entries of `recycled` where there are any.
    static void AppendCameraDraws(DrawList& list, std::vector<CameraDraw>& recycled);
    // Moves the overlay's entries, from `first` on, to their places among the cameras' entries before them.
    static void PlaceOverlayDraws(DrawList& list, std::size_t first);
    // The renderer's triangles: those it kept while nothing they are made from changed, else built anew.
    static const Renderer::Kept& CurrentGeometry(const Renderer& renderer);
    // Those triangles through the camera, kept the same way.
    static const Renderer::Kept::Projected& ProjectedGeometry(const Renderer& renderer,
                                                              const Camera::Projection& projection);
};

} // namespace engine
