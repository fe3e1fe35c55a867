#include "quests/VoAchievementPopupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "foundation/VoKWSoundHelper.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "scene_framework/VoScene.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoAchievementPopupHandler::VoAchievementPopupHandler() {
    AnswerMessage("DoDataExchange", &VoAchievementPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoAchievementPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoAchievementPopupHandler::OnLeavePopup);
}

void VoAchievementPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    SetContents();
}

void VoAchievementPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoAchievementPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

std::string VoAchievementPopupHandler::StateText(Kelpwise::Quest::STATE state) {
    switch (state) {
    case Kelpwise::Quest::STATE::TRACKING:
        return "IN PROGRESS";
    case Kelpwise::Quest::STATE::ACHIEVED:
        return "ACHIEVED";
    case Kelpwise::Quest::STATE::REWARDED:
        return "REWARDED";
    }
    return "";
}

void VoAchievementPopupHandler::SetContents() {
    itemList.clear();
    engine::GameObject* root = achieveRoot.Get();
    if (root == nullptr) {
        return;
    }
    for (int i = root->transform()->childCount() - 1; i >= 0; --i) {
        engine::Destroy(root->transform()->GetChild(i)->gameObject());
    }
    float y = 0.0f;
    for (const engine::Ref<Kelpwise::Quest::Quest>& ref : Kelpwise::Quest::QuestManager::Quests()) {
        const Kelpwise::Quest::Quest* quest = ref.Get();
        if (quest == nullptr || quest->Description().empty()) {
            continue;
        }
        engine::GameObject* row = engine::GameObject::Create("AchievementItem", root->transform());
        row->SetLayer(root->layer());
        row->transform()->SetLocalPosition({0.0f, y, -0.01f});
        auto* text = row->AddComponent<engine::TextMesh>();
        text->SetFontSize(26);
        text->SetAnchor(engine::TextAnchor::MiddleCenter);
        text->SetColor(kInk);
        text->SetText(engine::TextFormat::ToUpper(quest->Description()) + "  " + StateText(quest->State()));
        itemList.emplace_back(text);
        y -= kRowGap;
    }
    if (engine::GameObject* note = emptyNote.Get()) {
        note->SetActive(itemList.empty());
    }
}
