#pragma once
// One day cell of the daily calendar: the day's number, or once its level is cleared the level's stars, over a
// tinted background. Future days of the current month are greyed and ignore taps. Pooled as "DayItem"; the
// calendar makes its 31 cells once and keeps them for the whole run.
#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "foundation/KWRecycler.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace Data {
class DailyPack;
class Level;
} // namespace Data

class DayItem : public KWRecycler {
public:
    static constexpr const char* kPoolName = "DayItem";
    static constexpr const char* kClickMessage = "OnClickDay";

    static constexpr engine::Color32 TEXT_NORMAL{134, 96, 49, 255};
    static constexpr engine::Color32 TEXT_TODAY{48, 158, 0, 255};
    static constexpr engine::Color32 BG_NORMAL{119, 77, 18, 38};
    static constexpr engine::Color32 BG_SELECT{255, 247, 178, 179};

    DayItem();
    DayItem(const DayItem&) = default;

    // Binds the cell to level `d` of daily pack `m` (unselected) and shows it.
    void SetData(int m, int d);
    void SetUI();
    void Select();
    void Unselect();
    void SetBGColor();
    void SetFontColor();
    void SetStars();
    // The cell's tap: ignored on a future day of the current month.
    void OnClickDay();
    // Clears the callback and gives the cell back to the pool. Nothing calls it: the cells stay for the run.
    void Release() override;

    bool IsSelected() const { return isSelected_; }
    Data::Level* Level() const { return level_; }
    int MonthIndex() const { return monthIndex_; }
    int DayIndex() const { return dayIndex_; }

    // Set in the template.
    engine::Ref<engine::Sprite> bg;
    engine::Ref<engine::GameObject> starRoot;
    std::vector<engine::Ref<engine::Sprite>> stars;
    engine::Ref<engine::TextMesh> dayText;

    std::function<void(DayItem*)> onClickDay;

private:
    // A day after today in the current month.
    bool IsFutureDay() const;
    bool IsCurrentMonth() const;

    Data::DailyPack* pack_ = nullptr;
    Data::Level* level_ = nullptr;
    int monthIndex_ = 0;
    int dayIndex_ = 0;
    bool isSelected_ = false;
};
