/*
 * Takes the object's own active flag as the sign of use; these methods leave State untouched.
 */
#include "foundation/KWRecycler.h"

bool KWRecycler::IsRecycleable() const {
    return gameObject() != nullptr && !gameObject()->activeSelf();
}

void KWRecycler::Release() {
    if (gameObject() != nullptr) {
        gameObject()->SetActive(false);
    }
}

void KWRecycler::Reset() {
    if (gameObject() != nullptr) {
        gameObject()->SetActive(true);
    }
}
