/*
 * Shows short messages as a rising stack of boxes. A message goes from Show through Refresh to
 * ShowMsg, which takes a box from the pool, lifts the boxes already waiting and starts the new
 * one's AppearRoutine; that later hands over to DeleteRoutine, which returns the box to the pool.
 * _items owns the boxes, while the waiting list and the pool hold plain pointers to them. A box
 * leaves the waiting list before its fade-out begins and enters the pool after it ends, so it is
 * never in both.
 */
#include "scene_framework/pages/UIDFloatingMsg.h"

#include "engine/core/Behaviour.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ZendaHelper.h"

#include <algorithm>

float UIDFloatingMsg::BoxWidth(float textWidth) {
    if (textWidth > MSG_WIDTH_MAX) {
        return MSG_WIDTH_MAX;
    }
    return std::max(textWidth + MSG_WIDTH_ADD, MSG_WIDTH_MIN);
}

UIDFloatingMsg::UIDFloatingMsg() : TTUIPage(UIType::PopUp, UIMode::DoNothing, UICollider::None, "UIDFloatingMsg") {}

UIDFloatingMsg::~UIDFloatingMsg() {
    // Goes over _items and not the waiting list: a box that is fading out has left that list, yet
    // its routine still uses the box and this page.
    for (auto& item : _items) {
        item->StopMsgAni();
    }
}

UIDFloatingMsg* UIDFloatingMsg::Show(const std::string& msg) {
    return ShowPage<UIDFloatingMsg>(msg);
}

void UIDFloatingMsg::OnLoad(engine::Transform* pageTransform) {
    if (_isInit) {
        return;
    }
    _isInit = true;
    _msgTempllatePool.clear();
    if (engine::Transform* tmpl = pageTransform->Find("MsgTemplate")) {
        _msgTemplate = tmpl->gameObject();
        tmpl->gameObject()->SetActive(false);
    }
}

void UIDFloatingMsg::Refresh() {
    const auto* msg = std::any_cast<std::string>(&Data());
    ShowMsg(msg != nullptr ? *msg : std::string());
}

void UIDFloatingMsg::ShowMsg(const std::string& msg) {
    engine::GameObject* page = pageObject.Get();
    if (page == nullptr) {
        return;
    }
    if (!page->activeSelf()) {
        page->SetActive(true);
    }
    if (static_cast<int>(_waitingMsgList.size()) >= MSG_LIMIT) {
        // At the limit the oldest box makes room. It leaves the list first so that the loop below
        // does not lift it. Its routines are stopped before the fade-out starts, because
        // StopMsgAni would stop that one too, and because a surviving AppearRoutine would pool the
        // box a second time.
        MsgItem* oldest = _waitingMsgList.front();
        _waitingMsgList.erase(_waitingMsgList.begin());
        oldest->StopMsgAni();
        oldest->WaitMsgDelete();
    }
    MsgItem* item = PoolGet();
    if (item == nullptr) {
        return;
    }
    if (!_waitingMsgList.empty()) {
        const float y = _waitingMsgList.back()->Trans()->localPosition().y;
        // The newest box may not have risen far enough yet. At y 0 the lift is MSG_HEIGHT plus a
        // full MSG_INTERVAL; at a quarter of MSG_INTERVAL the gap is the other three quarters;
        // from MSG_INTERVAL on it is 0.
        const float gap = y < MSG_INTERVAL ? MSG_INTERVAL - y : 0.0f;
        for (MsgItem* waiting : _waitingMsgList) {
            engine::Transform* t = waiting->Trans();
            engine::Tweens::LocalMove(t, t->localPosition() + engine::Vector3(0.0f, MSG_HEIGHT + gap, 0.0f), FADE_TIME)
                .SetTarget(t);
        }
    }
    _waitingMsgList.push_back(item);
    item->ShowMsgAni(msg);
}

UIDFloatingMsg::MsgItem* UIDFloatingMsg::PoolGet() {
    MsgItem* item = nullptr;
    if (!_msgTempllatePool.empty()) {
        item = _msgTempllatePool.back();
        _msgTempllatePool.pop_back();
    } else {
        engine::GameObject* tmpl = _msgTemplate.Get();
        if (tmpl == nullptr) {
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(tmpl, pageObject.Get()->transform(), false);
        copy->SetName(std::to_string(++_msgItemIndex));
        // Held by unique_ptr, so the plain pointers elsewhere stay valid when the vector grows.
        _items.push_back(std::make_unique<MsgItem>(this, copy));
        item = _items.back().get();
    }
    // A reused box was moved up during its earlier showing, so its transform is reset before it
    // appears.
    ZendaHelper::ResetTransform(item->Trans(), true, true);
    item->Obj()->SetActive(true);
    return item;
}

void UIDFloatingMsg::PoolDelete(MsgItem* item) {
    item->Obj()->SetActive(false);
    _msgTempllatePool.push_back(item);
}

void UIDFloatingMsg::RemoveWaiting(MsgItem* item) {
    _waitingMsgList.erase(std::remove(_waitingMsgList.begin(), _waitingMsgList.end(), item), _waitingMsgList.end());
}

// ---- one box ----

UIDFloatingMsg::MsgItem::MsgItem(UIDFloatingMsg* owner, engine::GameObject* obj) : _UIDFloatingMsg(owner) {
    _obj = obj;
    _trans = obj->transform();
    _canvasGroup = obj->GetComponent<engine::CanvasGroup>();
    if (engine::Transform* label = obj->transform()->Find("_Msg")) {
        _msgLabel = label->GetComponent<engine::Text>();
    }
    if (engine::Transform* background = obj->transform()->Find("Background")) {
        _msgBackground = background->GetComponent<engine::Image>();
    }
    _itemComponent = obj->GetFirstBehaviour();
}

void UIDFloatingMsg::MsgItem::ShowMsgAni(const std::string& msg) {
    if (engine::Text* label = _msgLabel.Get()) {
        // The upper-case text is set before the measuring, since the change of case alters the
        // width.
        label->SetText(engine::TextFormat::ToUpper(msg));
        _msgWidth = label->preferredWidth();
    }
    _msgSizeDeltaX = BoxWidth(_msgWidth);
    if (engine::Image* background = _msgBackground.Get()) {
        engine::RectTransform* rect = background->rectTransform();
        rect->SetSizeDelta(engine::Vector2(_msgSizeDeltaX, rect->sizeDelta().y));
    }
    if (engine::Behaviour* host = _itemComponent.Get()) {
        host->StartCoroutine(AppearRoutine());
    }
}

engine::Routine UIDFloatingMsg::MsgItem::AppearRoutine() {
    engine::Transform* t = _trans.Get();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Held by value in both lambdas, so a tween that outlives the group reads 0 and writes
        // nothing.
        engine::Ref<engine::CanvasGroup> ref(group);
        group->SetAlpha(0.0f);
        engine::Tweens::To([ref] { return ref.Get() != nullptr ? ref.Get()->alpha() : 0.0f; },
                           [ref](float a) {
                               if (engine::CanvasGroup* g = ref.Get()) {
                                   g->SetAlpha(a);
                               }
                           },
                           1.0f, FADE_TIME)
            .SetEase(engine::Ease::Linear)
            .SetTarget(t);
    }
    t->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, engine::Vector3::one(), FADE_TIME).SetTarget(t);
    // The fade-in counts towards the wait, which leaves MSG_TIME for the box at full size.
    co_await engine::WaitForSeconds(FADE_TIME + MSG_TIME);
    // Off the list before the fade-out, or a new message could lift the box or evict it and start
    // a second DeleteRoutine.
    _UIDFloatingMsg->RemoveWaiting(this);
    WaitMsgDelete();
}

void UIDFloatingMsg::MsgItem::StopMsgAni() {
    if (engine::Behaviour* host = _itemComponent.Get()) {
        host->StopAllCoroutines();
    }
    if (engine::Transform* t = _trans.Get()) {
        // The fade, scale and move tweens all name the transform as their target, so this one call
        // ends them, leaving the values where they stood.
        engine::Tweens::KillTarget(t);
    }
}

void UIDFloatingMsg::MsgItem::WaitMsgDelete() {
    if (engine::Behaviour* host = _itemComponent.Get()) {
        host->StartCoroutine(DeleteRoutine());
    }
}

engine::Routine UIDFloatingMsg::MsgItem::DeleteRoutine() {
    engine::Transform* t = _trans.Get();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        engine::Ref<engine::CanvasGroup> ref(group);
        // An evicted box may have been stopped partway through its fade-in, so the fade-out starts
        // from a known value.
        group->SetAlpha(1.0f);
        // The cubic ease fades slowly at first: halfway through FADE_TIME the alpha is 1 - 0.125 =
        // 0.875.
        engine::Tweens::To([ref] { return ref.Get() != nullptr ? ref.Get()->alpha() : 0.0f; },
                           [ref](float a) {
                               if (engine::CanvasGroup* g = ref.Get()) {
                                   g->SetAlpha(a);
                               }
                           },
                           0.0f, FADE_TIME)
            .SetEase(engine::Ease::InCubic)
            .SetTarget(t);
    }
    engine::Tweens::LocalMove(t, t->localPosition() + engine::Vector3(0.0f, MSG_HEIGHT, 0.0f), FADE_TIME).SetTarget(t);
    co_await engine::WaitForSeconds(FADE_TIME);
    // This is the box's only routine by now. Its tweens are completed, not just killed: they started a frame after
    // they were made and would otherwise stop one step short of their end.
    engine::Tweens::KillTarget(t, true);
    // Comes last, because PoolGet can hand the box out again from here on.
    _UIDFloatingMsg->PoolDelete(this);
}
