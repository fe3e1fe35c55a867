/*
 * Binds a calendar cell to a month and day and paints it by the state of that day. SetData finds
 * the level and calls SetUI, which shows either the number or the stars; Select and Unselect later
 * change the colours on top of that. The stored indexes start at zero while calendar days start at
 * one, hence the repeated dayIndex_ + 1.
 */
#include "screens/DayItem.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/GameObject.h"
#include "foundation/VoKWPool.h"
#include "game_helpers/CommonFunc.h"
#include "screens/VoDailyGameManager.h"

#include <string>

namespace {

engine::Color WithAlpha(engine::Color32 color, float alpha) {
    engine::Color result = color.ToColor();
    result.a = alpha;
    return result;
}

} // namespace

DayItem::DayItem() {
    AnswerMessage(kClickMessage, &DayItem::OnClickDay);
}

void DayItem::SetData(int m, int d) {
    isSelected_ = false;
    monthIndex_ = m;
    dayIndex_ = d;
    // Both pointers are reset first, so a cell bound again with no data or an index out of range
    // doesn't keep its previous level.
    pack_ = nullptr;
    level_ = nullptr;
    if (Data::Root* root = DataContainer::Data()) {
        const auto& packs = Data::Items(root->dailyPacks);
        if (m >= 0 && static_cast<std::size_t>(m) < packs.size() && packs[static_cast<std::size_t>(m)]) {
            pack_ = packs[static_cast<std::size_t>(m)].get();
            const auto& levels = Data::Items(pack_->levels);
            // In a pack of 30 levels, d = 30 fails this check: pack_ is set, level_ stays null,
            // and the cell shows 31 as a day not cleared.
            if (d >= 0 && static_cast<std::size_t>(d) < levels.size()) {
                level_ = levels[static_cast<std::size_t>(d)].get();
            }
        }
    }
    SetUI();
}

void DayItem::SetUI() {
    SetBGColor();
    const bool cleared = level_ != nullptr && level_->record().clearCount > 0;
    if (engine::TextMesh* text = dayText.Get()) {
        text->SetText(std::to_string(dayIndex_ + 1));
        text->gameObject()->SetActive(!cleared);
    }
    if (engine::GameObject* root = starRoot.Get()) {
        root->SetActive(cleared);
    }
    if (cleared) {
        SetStars();
    } else {
        SetFontColor();
    }
}

void DayItem::SetStars() {
    const int earned = level_ != nullptr ? level_->record().earnedStar : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (engine::Sprite* star = stars[i].Get()) {
            // With earned = 2, sprites 0 and 1 are lit and the rest are grey.
            star->SetSprite(static_cast<int>(i) < earned ? "icon_star_light" : "icon_star_gray");
        }
    }
}

bool DayItem::IsCurrentMonth() const {
    return monthIndex_ == VoDailyGameManager::GetCurrentDailyMonth();
}

bool DayItem::IsFutureDay() const {
    // On the 10th, index 9 gives 10 > 10, so today is open, while index 10 is a future day. Days
    // of other months don't count as future.
    return IsCurrentMonth() && dayIndex_ + 1 > CommonFunc::Today().Day();
}

void DayItem::SetBGColor() {
    if (engine::Sprite* sprite = bg.Get()) {
        // The alpha given here replaces the one in BG_NORMAL; at 0 a future day shows no
        // background tint.
        sprite->SetColor(WithAlpha(BG_NORMAL, IsFutureDay() ? 0.0f : 0.15f));
    }
}

void DayItem::SetFontColor() {
    engine::TextMesh* text = dayText.Get();
    if (text == nullptr) {
        return;
    }
    engine::Color color = WithAlpha(TEXT_NORMAL, 1.0f);
    if (IsCurrentMonth()) {
        const int today = CommonFunc::Today().Day();
        if (dayIndex_ + 1 > today) {
            color.a = 0.5f;
        } else if (dayIndex_ + 1 == today) {
            color = TEXT_TODAY.ToColor();
        }
    }
    text->SetColor(color);
}

void DayItem::Select() {
    isSelected_ = true;
    if (engine::TextMesh* text = dayText.Get()) {
        // Starts from the colour the text already has, so today keeps its own hue and a
        // half-transparent number becomes opaque. Unselect works both colours out again from the
        // date.
        engine::Color color = text->color();
        color.a = 1.0f;
        text->SetColor(color);
    }
    if (engine::Sprite* sprite = bg.Get()) {
        sprite->SetColor(BG_SELECT.ToColor());
    }
}

void DayItem::Unselect() {
    isSelected_ = false;
    SetBGColor();
    SetFontColor();
}

void DayItem::OnClickDay() {
    if (IsFutureDay()) {
        return;
    }
    if (onClickDay) {
        onClickDay(this);
    }
}

void DayItem::Release() {
    onClickDay = nullptr;
    // The pool's give-back calls Release again, with the state already ABANDONED: that call only deactivates.
    if (State == RECYCLE_STATE::ABANDONED) {
        KWRecycler::Release();
        return;
    }
    VoKWPool::Abandon(gameObject());
}
