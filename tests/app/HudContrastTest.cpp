// The board's HUD texts stay readable on every pack's backdrop: each one drawn offscreen on a level of every pack
// reaches a contrast ratio of at least 4.5 : 1 against the pixels behind it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardCheckScene.h"
#include "board_view/VoUIController.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "tests/app/AppFixture.h"

namespace {

constexpr int kLevel = 20;
constexpr int kPairs = 3;
constexpr double kMinimumContrast = 4.5;

double Channel(float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(const engine::Color& c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::shared_ptr<engine::Texture> Draw() {
    engine::Graphics::backend().Present(engine::Graphics::BuildDrawList());
    return engine::Graphics::backend().ReadPixels();
}

// The lowest contrast between the text's ink and the pixels behind the ones it draws: the frame drawn with and
// without the text. Zero when the text draws no pixel.
double LowestContrast(engine::TextMesh* text, const engine::Texture& with) {
    text->SetEnabled(false);
    const std::shared_ptr<engine::Texture> without = Draw();
    text->SetEnabled(true);
    std::vector<engine::Color> inks{text->color()};
    if (text->useGradient())
        inks.push_back(text->color2());
    double lowest = 0.0;
    bool drawn = false;
    for (std::size_t i = 0; i < with.pixels().size(); ++i) {
        if (with.pixels()[i] == without->pixels()[i])
            continue;
        const engine::Color behind = without->pixels()[i].ToColor();
        for (const engine::Color& ink : inks) {
            const double ratio = Contrast(ink, behind);
            lowest = drawn ? std::min(lowest, ratio) : ratio;
            drawn = true;
        }
    }
    return lowest;
}

class HudContrastTest : public AppFixture {};

TEST_F(HudContrastTest, EveryHudTextStandsOutFromWhatIsBehindIt) {
    const int packs = static_cast<int>(Data::Items(DataContainer::Data()->packages).size());
    ASSERT_GT(packs, 0);
    for (int pack = 0; pack < packs; ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        ASSERT_EQ(BoardCheckScene::CheckLevel(pack, kLevel), "");
        // A few pairs taken, so the score has digits and the combo's fill is running behind its counter.
        bool done = false;
        BoardCheckScene::Build(pack, kLevel, kPairs, [&done](const std::string& stopped) {
            EXPECT_EQ(stopped, "");
            done = true;
        });
        ASSERT_TRUE(WaitUntil([&done] { return done; }));
        std::string error;
        auto backend =
            engine::SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error);
        ASSERT_NE(backend, nullptr) << error;
        engine::Graphics::SetBackend(std::move(backend));
        const std::shared_ptr<engine::Texture> with = Draw();
        ASSERT_NE(with, nullptr);

        std::vector<std::string> measured;
        std::vector<engine::TextMesh*> texts;
        for (BoardCheckScene* check : engine::FindObjectsOfType<BoardCheckScene>())
            if (VoUIController* board = check->board.Get())
                if (engine::Transform* hud = board->transform()->Find("hud"))
                    texts = hud->gameObject()->GetComponentsInChildren<engine::TextMesh>();
        ASSERT_FALSE(texts.empty());
        for (engine::TextMesh* text : texts) {
            if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a <= 0.0f)
                continue;
            const double contrast = LowestContrast(text, *with);
            if (contrast == 0.0)
                continue; // off the screen or hidden behind something else
            measured.push_back(text->gameObject()->name());
            EXPECT_GE(contrast, kMinimumContrast) << text->gameObject()->name() << " \"" << text->text() << "\"";
        }
        for (const char* shown : {"scoreText", "comboCounter", "goalText"})
            EXPECT_NE(std::find(measured.begin(), measured.end(), shown), measured.end()) << shown;

        // The next pack from a fresh start, as the game makes it.
        engine::Engine::Shutdown();
        ResetAll();
        ASSERT_NO_FATAL_FAILURE(StartUpSteps(dataDir / std::to_string(pack)));
    }
}

} // namespace
