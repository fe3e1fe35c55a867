#pragma once
// The base of every pooled scene object. Its state says whether the object is in use, just given back (waiting
// for the pool's next recycling pass) or free. A copy of a template starts with the template's state.
#include "engine/core/Behaviour.h"

enum class RECYCLE_STATE { ABANDONED = 0, PREPARED = 1, OCCUPIED = 2 };

class KWRecycler : public engine::Behaviour {
public:
    KWRecycler() = default;
    KWRecycler(const KWRecycler&) = default;

    // True while the object is inactive.
    virtual bool IsRecycleable() const;
    // Deactivates the object.
    virtual void Release();
    // Activates the object.
    virtual void Reset();

    // Free to hand out: PREPARED and recycleable.
    bool IsPrepared() const { return State == RECYCLE_STATE::PREPARED && IsRecycleable(); }

    RECYCLE_STATE State = RECYCLE_STATE::PREPARED;
};
