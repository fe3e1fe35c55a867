/*
 * Runs the offer from showing to the caller's callback. Show packs the reward and callback into
 * the page argument, Refresh unpacks it, and both buttons lead to GetReward, directly or through
 * the advertisement's hooks. GetReward starts the close and then runs the callback without waiting
 * for the closing animation. The canClick flag is raised by Refresh and lowered by HideAnimation,
 * so taps during the close do nothing.
 */
#include "scene_framework/pages/UIDDouble.h"

#include "engine/core/Behaviour.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "foundation/AppConfig.h"
#include "scene_framework/pages/IPageServices.h"

UIDDouble::UIDDouble() : TTUIPage(UIType::PopUp, UIMode::DoNothing, UICollider::None, "UIDDouble") {}

UIDDouble* UIDDouble::Show(int num, std::function<void()> callBack) {
    if (AppConfig::IsVideoMode()) {
        if (callBack) {
            callBack();
        }
        return nullptr;
    }
    return ShowPage<UIDDouble>(DoubleInfo{num, std::move(callBack)});
}

void UIDDouble::OnLoad(engine::Transform* pageTransform) {
    engine::Transform* background = pageTransform->Find("Background");
    if (background == nullptr) {
        return;
    }
    animatorBg = background->GetComponent<engine::Animator>();
    if (engine::Transform* label = background->Find("_textCoin")) {
        textCoinCount = label->GetComponent<engine::Text>();
    }
    if (engine::Transform* coins = background->Find("Coins")) {
        if (engine::Transform* label = coins->Find("_text")) {
            coinHaveText = label->GetComponent<engine::Text>();
        }
        if (engine::Transform* effect = coins->Find("_effect")) {
            coinParticles = effect->GetComponent<engine::ParticleSystem>();
        }
    }
    // A missing button is skipped silently, and the page then works without it.
    auto hook = [this](engine::Transform* parent, const char* buttonName, void (UIDDouble::*onClick)()) {
        engine::Transform* t = parent->Find(buttonName);
        engine::Button* button = t != nullptr ? t->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr) {
            button->onClick.Add(
                engine::Delegate<>::Bind(this, lifeToken(), buttonName, [this, onClick] { (this->*onClick)(); }));
        }
    };
    hook(background, "_btnOk", &UIDDouble::OnClickOk);
    hook(background, "_btnNoThanks", &UIDDouble::OnClickNoThanks);
}

void UIDDouble::Refresh() {
    canClick = true;
    if (engine::Text* held = coinHaveText.Get()) {
        held->SetText(std::to_string(engine::PreferenceStore::Instance().GetInt("num_coins", 0)));
    }
    // The pointer form of any_cast gives null for another type instead of throwing, and the page
    // then shows a reward of 0 and has no callback.
    const auto* info = std::any_cast<DoubleInfo>(&Data());
    doubleInfo = info != nullptr ? *info : DoubleInfo{};
    rewardCount = doubleInfo.num;
    if (engine::Text* reward = textCoinCount.Get()) {
        // The label shows the doubled amount: a reward of 25 reads +50.
        reward->SetText(engine::TextFormat::Format("+{0}", rewardCount * 2));
    }
}

void UIDDouble::OnClickOk() {
    if (!canClick) {
        return;
    }
    // Copied now, so a later Refresh with another reward does not change what these hooks carry.
    const int count = rewardCount;
    // The loader keeps both hooks until it clears them; a hook that arrives after the page was dropped is void.
    engine::Delegate<> noReward =
        engine::Delegate<>::Bind(this, lifeToken(), "GetReward1", [this, count] { GetReward(count, 1); });
    engine::Delegate<> reward =
        engine::Delegate<>::Bind(this, lifeToken(), "GetReward2", [this, count] { GetReward(count, 2); });
    PageServices::ShowRewardedAd([noReward] { noReward.Invoke(); }, [reward] { reward.Invoke(); });
}

void UIDDouble::OnClickNoThanks() {
    if (!canClick) {
        return;
    }
    GetReward(rewardCount, 1);
}

void UIDDouble::GetReward(int /*count*/, int /*multiple*/) {
    // Taken before the close: the close's completion clears the page's argument.
    std::function<void()> callBack = doubleInfo.callBack;
    ClosePage(this);
    if (callBack) {
        callBack();
    }
}

void UIDDouble::OnCoinsChanged(int numCoins) {
    if (engine::ParticleSystem* particles = coinParticles.Get()) {
        particles->Play();
    }
    if (engine::Text* held = coinHaveText.Get()) {
        held->SetText(engine::TextFormat::Number(numCoins, "n0"));
    }
}

void UIDDouble::HideAnimation(std::function<void()> completion) {
    canClick = false;
    engine::Behaviour* host = script.Get();
    if (host == nullptr) {
        // Without a host no routine can run, so the close completes at once, with no animation.
        if (completion) {
            completion();
        }
        return;
    }
    // The page and the completion are passed as parameters because a coroutine keeps its
    // parameters in its own frame, while captures would go with this temporary lambda as the
    // routine still waits.
    host->StartCoroutine([](UIDDouble* page, std::function<void()> done) -> engine::Routine {
        co_await engine::WaitForSeconds(kCloseDelay);
        // Read after the wait, since the background may have gone in the meantime.
        if (engine::Animator* animator = page->animatorBg.Get()) {
            animator->Play("Close");
        }
        // Together with the first wait, the completion comes about 0.5 + 0.2 = 0.7 s after the
        // close began.
        co_await engine::WaitForSeconds(kCloseStateSeconds);
        if (done) {
            done();
        }
    }(this, std::move(completion)));
}
