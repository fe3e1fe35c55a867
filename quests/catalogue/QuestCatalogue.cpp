/*
 * Builds the list that pairs each achievement's name with a function adding its component to an
 * object. The general achievements have a class each and go through a template; the level-clear
 * ones share one class and differ by the table row passed to it. The list is built at the first
 * request and then shared.
 */
#include "quests/catalogue/QuestCatalogue.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "quests/catalogue/ClaimCollection.h"
#include "quests/catalogue/ClearWendleTable.h"
#include "quests/catalogue/Collect1000Stars.h"
#include "quests/catalogue/Collect100Stars.h"
#include "quests/catalogue/Collect500Stars.h"
#include "quests/catalogue/VoClearWendle.h"
#include "quests/catalogue/VoNoInputAchievement.h"
#include "quests/catalogue/VoPurchaseCloth.h"

namespace {

// The captureless lambda fixes T, so entries of different classes fit one function type; a null
// object yields null.
template <class T> QuestCatalogue::Entry Of(std::string className) {
    return {std::move(className), [](engine::GameObject* object) -> RiZadezadQuest* {
                return object != nullptr ? object->AddComponent<T>() : nullptr;
            }};
}

std::vector<QuestCatalogue::Entry> Build() {
    std::vector<QuestCatalogue::Entry> entries{
        Of<VoNoInputAchievement>("VoNoInputAchievement"), Of<VoPurchaseCloth>("VoPurchaseCloth"),
        Of<ClaimCollection>("ClaimCollection"),           Of<Collect100Stars>("Collect100Stars"),
        Of<Collect500Stars>("Collect500Stars"),           Of<Collect1000Stars>("Collect1000Stars"),
    };
    // Each lambda keeps a reference to the table's row, so the rows must outlive the entries.
    for (const ClearWendleRow& row : ClearWendleTable::Rows())
        entries.push_back({row.className, [&row](engine::GameObject* object) -> RiZadezadQuest* {
                               return object != nullptr ? object->AddComponent<VoClearWendle>(row) : nullptr;
                           }});
    return entries;
}

} // namespace

const std::vector<QuestCatalogue::Entry>& QuestCatalogue::Entries() {
    static const std::vector<Entry> entries = Build();
    return entries;
}
