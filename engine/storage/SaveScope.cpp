/*
 * Keeps BeginDeferral and EndDeferral paired: ended_ makes the destructor's Commit do nothing
 * after an explicit one.
 */
#include "engine/storage/SaveScope.h"

namespace engine {

SaveScope::SaveScope(PreferenceStore& store) : store_(store) {
    store_.BeginDeferral();
}

SaveScope::~SaveScope() {
    Commit();
}

bool SaveScope::Commit() {
    if (!ended_) {
        ended_ = true;
        result_ = store_.EndDeferral();
    }
    return result_;
}

} // namespace engine
