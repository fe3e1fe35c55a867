/*
 * Maps category numbers to the worn-item fields of the record, so reading and writing share one
 * switch and see an unknown category as null.
 */
#include "data/schema/Character.h"

namespace Data {

// The pointer leads into the record itself, so writes change it in place.
int* Character::CategoryField(int category) {
    CharacterRecord& r = record();
    switch (category) {
    case 0:
        return &r.headAcc;
    case 1:
        return &r.faceAcc;
    case 2:
        return &r.bodyCloth;
    case 3:
        return &r.bodyAcc;
    default:
        return nullptr;
    }
}

int Character::GetCategoryItemIndex(int category) {
    const int* field = CategoryField(category);
    return field ? *field : -1;
}

void Character::SetCategoryItemIndex(int category, int index) {
    if (int* field = CategoryField(category))
        *field = index;
    SaveContext();
}

} // namespace Data
