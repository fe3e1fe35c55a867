#pragma once
// The toast page: each message comes up as a small labelled box at the page origin, grows and fades in, pushes
// the older boxes up, stays a moment, then rises and fades out. At most six boxes wait on screen; a seventh
// message sends the oldest away early. Boxes are pooled and never destroyed.
#include "engine/core/Routine.h"
#include "scene_framework/pages/TTUIPage.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

class UIDFloatingMsg : public TTUIPage {
public:
    static constexpr int MSG_LIMIT = 6;
    static constexpr float MSG_TIME = 1.0f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float MSG_HEIGHT = 80.0f;
    static constexpr float MSG_WIDTH_MAX = 720.0f;
    static constexpr float MSG_WIDTH_MIN = 160.0f;
    static constexpr float MSG_WIDTH_ADD = 100.0f;
    static constexpr float MSG_INTERVAL = 10.0f;

    class MsgItem {
    public:
        MsgItem(UIDFloatingMsg* owner, engine::GameObject* obj);
        engine::Transform* Trans() const { return _trans.Get(); }
        engine::GameObject* Obj() const { return _obj.Get(); }
        float msgWidth() const { return _msgWidth; }
        float msgSizeDeltaX() const { return _msgSizeDeltaX; }

        void ShowMsgAni(const std::string& msg);
        void StopMsgAni();
        void WaitMsgDelete();

    private:
        engine::Routine AppearRoutine();
        engine::Routine DeleteRoutine();

        UIDFloatingMsg* _UIDFloatingMsg;
        engine::Ref<engine::CanvasGroup> _canvasGroup;
        engine::Ref<engine::Text> _msgLabel;
        engine::Ref<engine::Image> _msgBackground;
        engine::Ref<engine::Transform> _trans;
        engine::Ref<engine::GameObject> _obj;
        engine::Ref<engine::Behaviour> _itemComponent;
        float _msgWidth = 0.0f;
        float _msgSizeDeltaX = 0.0f;
    };

    UIDFloatingMsg();
    ~UIDFloatingMsg() override;

    static UIDFloatingMsg* Show(const std::string& msg);

    void OnLoad(engine::Transform* pageTransform) override;
    void Refresh() override;

    // The boxes on screen that have not started to leave, oldest first.
    const std::vector<MsgItem*>& WaitingMsgList() const { return _waitingMsgList; }
    // Boxes made so far (shown, leaving or pooled).
    int madeCount() const { return static_cast<int>(_items.size()); }
    int freeCount() const { return static_cast<int>(_msgTempllatePool.size()); }

    // The background width for a text of that width.
    static float BoxWidth(float textWidth);

private:
    friend class MsgItem;
    void ShowMsg(const std::string& msg);
    MsgItem* PoolGet();
    void PoolDelete(MsgItem* item);
    void RemoveWaiting(MsgItem* item);

    engine::Ref<engine::GameObject> _msgTemplate;
    int _msgItemIndex = 0;
    bool _isInit = false;
    std::vector<MsgItem*> _msgTempllatePool;
    std::vector<MsgItem*> _waitingMsgList;
    std::vector<std::unique_ptr<MsgItem>> _items;
};
