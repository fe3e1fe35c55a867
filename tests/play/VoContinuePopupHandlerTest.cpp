#include "tests/play/ResultPopupFixture.h"

#include "board_rules/RiZadezadGameState.h"
#include "play/ContinuePopupLayout.h"
#include "play/VoContinuePopupHandler.h"

namespace playtest {
namespace {

using GS = RiZadezadGameState;

engine::Variant Offer(GS state, int bought, bool tutorial) {
    return engine::VariantArray{state, bought, false, tutorial};
}

class VoContinuePopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        aset = BuildContinuePopup(popupRoot->transform(), 13, VoContinuePopupHandler::kAsetPopupName);
        plain = BuildContinuePopup(popupRoot->transform(), 14, VoContinuePopupHandler::kPopupName);
        Start();
    }
    engine::Transform* Panel(VoContinuePopupHandler* h) const { return h->transform()->Find("panel"); }
    std::string Offered(VoContinuePopupHandler* h) const {
        std::string out;
        for (const char* path : {"normalBtnRoot/useBtnRoot/btnUse", "tutorialBtnRoot/btnFree", "btnGiveUp"})
            out += Shown(Panel(h), path) ? path[0] : '-';
        return out;
    }
    static std::string Text(const engine::Ref<engine::TextMesh>& mesh) { return mesh->text(); }

    VoContinuePopupHandler* aset = nullptr;
    VoContinuePopupHandler* plain = nullptr;
};

// Buttons: n (use), t (free), b (give up).
TEST_F(VoContinuePopupHandlerTest, TheOfferedAnswersFollowTheStateTheWalletAndTheTutorialFlag) {
    struct Case {
        GS state;
        int shuffles, timers;
        bool tutorial;
        const char* offered;
        const char* title;
    };
    const Case cases[] = {
        {GS::STUCK, 1, 0, false, "n-b", "OUT OF MOVES"},   {GS::LOSE, 1, 0, false, "n-b", "OUT OF MOVES"},
        {GS::STUCK, 0, 3, false, "--b", "OUT OF MOVES"},   {GS::TIMEOVER, 2, 0, false, "--b", "OUT OF TIME"},
        {GS::TIMEOVER, 0, 1, false, "n-b", "OUT OF TIME"}, {GS::STUCK, 1, 0, true, "-tb", "OUT OF MOVES"},
        {GS::TIMEOVER, 0, 0, true, "-tb", "OUT OF TIME"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.state)) + " shuffles " + std::to_string(c.shuffles) +
                                 " timers " + std::to_string(c.timers) + (c.tutorial ? " tutorial" : "");
        SetItem("shuffle", c.shuffles);
        SetItem("timer", c.timers);
        Open(VoContinuePopupHandler::kAsetPopupName, Offer(c.state, 2, c.tutorial));
        EXPECT_EQ(Offered(aset), c.offered) << what;
        EXPECT_EQ(Text(aset->titleText), c.title) << what;
        EXPECT_EQ(Shown(Panel(aset), "timerRoot"), c.state == GS::TIMEOVER) << what;
        EXPECT_EQ(aset->needCoin, 80) << what;
        TapOn(Panel(aset)->Find("btnGiveUp"));
        EXPECT_EQ(answer.value_or("<open>"), "GiveUp") << what;
    }
    EXPECT_EQ(Text(aset->descText), "TIME IS OVER!\nNGET EXTRA TIME TO CONTINUE.");
    // Choosing takes nothing from the wallet: the play scene does.
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("timer"), 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoContinuePopupHandlerTest, EachPopupNameAnswersForItselfAndOnlyTheFirstAnswerCounts) {
    struct Case {
        const char* popup;
        bool isAset;
        bool tutorial;
        const char* button;
        const char* answer;
    };
    const Case cases[] = {
        {VoContinuePopupHandler::kAsetPopupName, true, false, "normalBtnRoot/useBtnRoot/btnUse", "Use"},
        {VoContinuePopupHandler::kPopupName, false, true, "tutorialBtnRoot/btnFree", "Free"},
    };
    SetItem("shuffle", 1);
    for (const Case& c : cases) {
        VoContinuePopupHandler* h = c.isAset ? aset : plain;
        Open(c.popup, Offer(GS::STUCK, 0, c.tutorial));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in")) << c.popup;
        Tap(DesignScreen(Panel(h)->Find(c.button)->position()));
        h->OnClickGiveUp();
        h->OnClickUse();
        FinishClose();
        EXPECT_EQ(answer.value_or("<open>"), c.answer) << c.popup;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << c.popup;
        EXPECT_FALSE(VoScene::IsPopupOpen()) << c.popup;
    }
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), 1);
}

TEST_F(VoContinuePopupHandlerTest, AMalformedOfferLogsAndLeavesThePreviousOfferShown) {
    SetItem("shuffle", 1);
    Open(VoContinuePopupHandler::kAsetPopupName, Offer(GS::STUCK, 1, false));
    TapOn(Panel(aset)->Find("btnGiveUp"));
    const engine::Variant malformed[] = {
        engine::VariantArray{GS::STUCK, 1, false},
        engine::VariantArray{5, 1, false, false},
        engine::VariantArray{GS::WIN, 1, false, false},
        engine::VariantArray{GS::TIMEOVER, 1.0f, false, false},
    };
    for (const engine::Variant& param : malformed) {
        problems.clear();
        Open(VoContinuePopupHandler::kAsetPopupName, param);
        EXPECT_EQ(problems.size(), 1u) << param.ToString();
        EXPECT_EQ(Text(aset->titleText), "OUT OF MOVES") << param.ToString();
        EXPECT_EQ(aset->needCoin, 70) << param.ToString();
        TapOn(Panel(aset)->Find("btnGiveUp"));
        EXPECT_EQ(answer.value_or("<open>"), "GiveUp");
    }
}

} // namespace
} // namespace playtest
