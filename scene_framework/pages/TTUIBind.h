#pragma once
// The template loader of the pages. A template is found, in this order, as the descendant
// "Global/Resources/<name>" of the scene object "UIRoot" (used as it is), or as the resource template of that
// name (registered with engine::Templates; copied by the page). The bundle of other platforms is not built.
#include "scene_framework/pages/TTUIPage.h"

#include <functional>
#include <string>

class TTUIBind {
public:
    // Installs the loaders once.
    static void Bind();
    static LoadResult LoadUISync(const std::string& path);
    static void LoadUIAsync(const std::string& path, const std::function<void(LoadResult)>& completion);
    static bool isBind();
    static void Reset();
};
