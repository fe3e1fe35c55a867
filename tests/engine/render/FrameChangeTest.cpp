/*
 * Renders an overlay of two triangles frame by frame and checks how Graphics classes each frame
 * against the one before: picture changed, only decorations changed, or nothing changed. The
 * overlay source reads the fixture's fields whenever it is called, so a test alters the next frame
 * by assigning to a field and then calling Frame. The expectations form one sequence and depend on
 * their order.
 */
#include "RenderFixture.h"

#include "engine/render/DrawList.h"

#include <limits>

namespace render_test {
namespace {

using engine::Graphics;
using Change = engine::Graphics::FrameChange;

// Two triangles drawn over everything through the overlay: one plain, one decorative, each movable.
class FrameChangeTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The callback holds this, so it must not run once the fixture is gone.
        Graphics::SetOverlaySource([this](engine::DrawList& list) {
            engine::CameraDraw draw;
            draw.cameraName = "overlay";
            draw.depth = std::numeric_limits<float>::infinity();
            draw.pixelRect = {0, 0, 100, 100};
            draw.clearFlags = engine::CameraClearFlags::Nothing;
            draw.items.push_back(Triangle("plain", plainX, false));
            if (flourishShown)
                draw.items.push_back(Triangle("flourish", flourishX, true));
            list.cameras.push_back(std::move(draw));
        });
    }
    static engine::DrawItem Triangle(const char* name, float x, bool decorative) {
        engine::DrawItem item;
        item.objectName = name;
        item.decorative = decorative;
        item.vertices = {{{x, 0, 0}, {}}, {{x + 10, 0, 0}, {}}, {{x, 10, 0}, {}}};
        return item;
    }
    static Change Frame() {
        Graphics::Render();
        return Graphics::lastFrameChange();
    }

    float plainX = 0.0f;
    float flourishX = 50.0f;
    bool flourishShown = true;
};

TEST_F(FrameChangeTest, AFrameSaysWhetherItChangedThePictureOrOnlyItsDecorations) {
    EXPECT_EQ(Frame(), Change::Picture) << "the first frame";
    EXPECT_EQ(Frame(), Change::None);
    flourishX += 1.0f;
    EXPECT_EQ(Frame(), Change::Decorative);
    // Presented so far are the first frame and the decorative one; the unchanged frame between
    // them does not count.
    EXPECT_EQ(Graphics::framesPresented(), 2) << "a decorative change is drawn all the same";
    // Both triangles move here, and the plain one decides the result.
    plainX += 1.0f;
    flourishX += 1.0f;
    EXPECT_EQ(Frame(), Change::Picture);
    flourishShown = false;
    EXPECT_EQ(Frame(), Change::Picture) << "a decoration gone changes the picture's make-up";
    Graphics::RequestPresent();
    EXPECT_EQ(Frame(), Change::Picture) << "a present asked for";
    EXPECT_EQ(Frame(), Change::None);
}

} // namespace
} // namespace render_test
