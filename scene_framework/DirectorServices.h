#pragma once
// The one installed IDirectorServices of the run. Nothing is installed at first: the director then logs an
// error for each service it misses and goes on.
#include <memory>

#include "scene_framework/IDirectorServices.h"

class DirectorServices {
public:
    static void Install(std::unique_ptr<IDirectorServices> services);
    // Null while none is installed.
    static IDirectorServices* Get();
    // Uninstalls; for tests.
    static void Reset();

private:
    static std::unique_ptr<IDirectorServices>& Slot();
};
