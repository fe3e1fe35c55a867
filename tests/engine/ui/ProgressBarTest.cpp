#include "UiFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ProgressBar.h"

namespace uitest {
namespace {

using engine::ProgressBar;

using ProgressBarTest = UiTest;

// The value is kept within 0..1 and drives both the fill of a sprite and the x scale of a bar; onChange
// reports only real changes.
TEST_F(ProgressBarTest, ValueIsClampedAndDrivesFillAndScale) {
    auto* bar = engine::GameObject::Create("bar")->AddComponent<ProgressBar>();
    auto* fill = engine::GameObject::Create("fill")->AddComponent<engine::Sprite>();
    engine::Transform* scaled = engine::GameObject::Create("scaled")->transform();
    scaled->SetLocalScale({1, 0.5f, 1});
    bar->SetFillSprite(fill);
    bar->SetScaledBar(scaled, 2.0f);
    bar->onChange += Recorder<ProgressBar*>(bar, "change");
    EXPECT_EQ(fill->mode(), engine::SpriteMode::Filled);
    EXPECT_EQ(fill->fillDirection(), engine::FillDirection::Horizontal);
    EXPECT_FLOAT_EQ(bar->value(), 0); // a new bar is empty
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(scaled->localScale().x, 0);

    struct Case {
        float set;
        float value;
        bool reported;
    };
    const Case cases[] = {{0.25f, 0.25f, true}, {0.25f, 0.25f, false}, {1.5f, 1, true},
                          {2, 1, false},        {-0.5f, 0, true},      {0.01f, 0.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        trace.clear();
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->value(), c.value);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.value);
        EXPECT_FLOAT_EQ(scaled->localScale().x, 2.0f * c.value);
        EXPECT_FLOAT_EQ(scaled->localScale().y, 0.5f);
        EXPECT_EQ(trace.size(), c.reported ? 1u : 0u);
    }
}

} // namespace
} // namespace uitest
