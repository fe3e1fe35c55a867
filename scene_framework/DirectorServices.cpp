/*
 * Keeps the installed services in a function-local static that owns them and starts empty;
 * installing another set destroys the previous one.
 */
#include "scene_framework/DirectorServices.h"

#include <utility>

std::unique_ptr<IDirectorServices>& DirectorServices::Slot() {
    static std::unique_ptr<IDirectorServices> slot;
    return slot;
}

void DirectorServices::Install(std::unique_ptr<IDirectorServices> services) {
    Slot() = std::move(services);
}

IDirectorServices* DirectorServices::Get() {
    return Slot().get();
}

void DirectorServices::Reset() {
    Slot().reset();
}
