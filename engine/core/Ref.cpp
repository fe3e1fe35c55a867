/*
 * Keeps weak handles aimed at the right slot while objects are cloned. While a CloneContext is
 * current on the thread, handles copied or assigned to a source's slot register their address with
 * it, and Remap later moves them to the copy's slot. Sources must therefore be added before their
 * handles are copied, and mapped before Remap.
 */
#include "engine/core/Ref.h"

#include "engine/core/CloneContext.h"

namespace engine {

namespace {
thread_local CloneContext* currentContext = nullptr;
}

// Contexts nest as a stack, so they must end in reverse order of creation.
CloneContext::CloneContext() : previous_(currentContext) {
    currentContext = this;
}
CloneContext::~CloneContext() {
    currentContext = previous_;
}
CloneContext* CloneContext::Current() {
    return currentContext;
}

void CloneContext::AddSource(const Object& source) {
    sources_.insert(source.Slot().get());
}

void CloneContext::Map(const Object& source, const Object& copy) {
    copies_[source.Slot().get()] = copy.Slot();
}

void CloneContext::Remap() {
    for (RefBase* ref : tracked_) {
        auto it = copies_.find(ref->slot_.get());
        if (it != copies_.end()) {
            // Written straight to slot_, because assignment would alter tracked_ during the loop.
            // Targets without a copy keep their original slot.
            ref->slot_ = it->second;
        }
    }
    tracked_.clear();
}

RefBase::RefBase(const Object* object) {
    if (object != nullptr) {
        slot_ = object->Slot();
    }
}

RefBase::RefBase(const RefBase& other) : slot_(other.slot_) {
    Track();
}

// tracked_ holds addresses, so a moved handle must register its new one.
RefBase::RefBase(RefBase&& other) noexcept : slot_(std::move(other.slot_)) {
    if (currentContext != nullptr) {
        other.Untrack();
        Track();
    }
}

RefBase& RefBase::operator=(const RefBase& other) {
    if (this != &other) {
        Untrack();
        slot_ = other.slot_;
        Track();
    }
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept {
    if (this != &other) {
        Untrack();
        other.Untrack();
        slot_ = std::move(other.slot_);
        Track();
    }
    return *this;
}

RefBase::~RefBase() {
    // Otherwise Remap could write through the address of a dead handle.
    Untrack();
}

void RefBase::Assign(const Object* object) {
    Untrack();
    slot_ = object != nullptr ? object->Slot() : nullptr;
    Track();
}

void RefBase::Track() {
    // Reads slot_, so callers must set it first.
    if (currentContext != nullptr && slot_ && currentContext->IsSource(slot_.get())) {
        currentContext->tracked_.insert(this);
    }
}

void RefBase::Untrack() {
    if (currentContext != nullptr) {
        currentContext->tracked_.erase(this);
    }
}

} // namespace engine
