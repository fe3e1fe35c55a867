/*
 * Runs the promotion page: shows one item at a time, each playing its frame animation, in an
 * endless loop driven by a coroutine on the page's script host. OnLoad collects the items and
 * joins the event bus; Refresh and the remote-config event both lead to PlayGameVideo, which stops
 * any running loop before it decides whether to start one. The loop's place, adIndex, is a member,
 * so a restart through the event carries on from the current item, while Refresh goes back to the
 * first.
 */
#include "scene_framework/pages/UIDInternalAd.h"

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "scene_framework/pages/IPageServices.h"
#include "scene_framework/pages/ToolZGUIFrameAni.h"

namespace {
// Adding and removing each build a fresh listener here, so both hand over the same page, token and
// name.
EventManager::Listener RemoteListener(UIDInternalAd* page, const engine::LifeToken& token) {
    return EventManager::Listener::Bind(page, token, "OnRemoteConfigGameLink",
                                        [page](EventMessageArgs* args) { page->OnRemoteConfigGameLink(args); });
}
} // namespace

void UIDInternalAd::AdItem::Play() {
    if (engine::GameObject* obj = aniObj.Get()) {
        obj->SetActive(true);
    }
    if (ToolZGUIFrameAni* frames = aniFrame.Get()) {
        frames->Play();
    }
}

void UIDInternalAd::AdItem::Stop() {
    if (ToolZGUIFrameAni* frames = aniFrame.Get()) {
        frames->Stop();
    }
    if (engine::GameObject* obj = aniObj.Get()) {
        obj->SetActive(false);
    }
}

UIDInternalAd::UIDInternalAd() : TTUIPage(UIType::Normal, UIMode::DoNothing, UICollider::None, "UIDInternalAd") {}

UIDInternalAd::~UIDInternalAd() {
    if (listening_) {
        EventManager::RemoveEventListener(EventKey::FIRE_BASE_REMOTE_CFG_INIT, RemoteListener(this, lifeToken()));
    }
    if (engine::Behaviour* host = script.Get(); host != nullptr && playVidoCor.IsRunning()) {
        host->StopCoroutine(playVidoCor);
    }
}

void UIDInternalAd::OnLoad(engine::Transform* pageTransform) {
    adArray.clear();
    if (engine::Transform* items = pageTransform->Find("_obj")) {
        // The bound leaves out the last child: with three children, only 0 and 1 become items. An
        // empty "_obj" gives none.
        for (int i = 0; i + 1 < items->childCount(); ++i) {
            engine::Transform* child = items->GetChild(i);
            AdItem item;
            item.aniObj = child->gameObject();
            engine::Transform* first = child->GetChild(0);
            item.aniFrame = first != nullptr ? first->gameObject()->GetComponent<ToolZGUIFrameAni>() : nullptr;
            if (ToolZGUIFrameAni* frames = item.aniFrame.Get()) {
                frames->Init();
            }
            adArray.push_back(item);
        }
    }
    // Loading the page again rebuilds the items but must not add the listener twice.
    if (!listening_) {
        listening_ = true;
        EventManager::AddEventListener(EventKey::FIRE_BASE_REMOTE_CFG_INIT, RemoteListener(this, lifeToken()));
    }
}

void UIDInternalAd::Refresh() {
    adIndex = 0;
    if (PageServices::IsEditorPlatform()) {
        isRemoteCfgVideo = true;
        PlayGameVideo();
        engine::Log::Info("编辑器模式下，始终播放链接视频");
    } else if (isRemoteCfgVideo) {
        PlayGameVideo();
    }
}

void UIDInternalAd::OnRemoteConfigGameLink(EventMessageArgs* /*args*/) {
    isRemoteCfgVideo = PageServices::GetBoolGameVideoLink();
    // A hidden page only stores the flag, and the next Refresh acts on it. On a visible page a
    // flag that turned false also ends the loop, since PlayGameVideo stops before it checks.
    if (IsActive()) {
        PlayGameVideo();
    }
}

void UIDInternalAd::PlayGameVideo() {
    StopPlayGameVideo();
    // Cycle takes a remainder by the number of items, so it must never start with an empty list.
    if (!AppConfig::IsOpenGameLink() || !isRemoteCfgVideo || adArray.empty()) {
        return;
    }
    if (engine::Behaviour* host = script.Get()) {
        playVidoCor = host->StartCoroutine(Cycle());
    }
}

void UIDInternalAd::StopPlayGameVideo() {
    if (!playVidoCor.IsValid()) {
        return;
    }
    if (engine::Behaviour* host = script.Get(); host != nullptr && playVidoCor.IsRunning()) {
        host->StopCoroutine(playVidoCor);
    }
    for (AdItem& item : adArray) {
        item.Stop();
    }
    // Dropping the handle makes a second stop, such as Hide after a refused start, return at once.
    playVidoCor = engine::Coroutine();
}

engine::Routine UIDInternalAd::Cycle() {
    while (true) {
        // One pass shows the current item and hides the others, so two never overlap. With two
        // items adIndex runs 0, 1, 0, changing every 6.2 s.
        for (int i = 0; i < static_cast<int>(adArray.size()); ++i) {
            if (i == adIndex) {
                adArray[static_cast<size_t>(i)].Play();
            } else {
                adArray[static_cast<size_t>(i)].Stop();
            }
        }
        co_await engine::WaitForSeconds(kItemSeconds);
        adIndex = (adIndex + 1) % static_cast<int>(adArray.size());
    }
}

void UIDInternalAd::Hide() {
    StopPlayGameVideo();
    TTUIPage::Hide();
}
