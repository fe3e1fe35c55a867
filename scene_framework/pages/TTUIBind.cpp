/*
 * Supplies the page loaders and installs them in TTUIPage's static delegates the first time a
 * named page is constructed. A load tries the scene first and the registered templates second; an
 * empty LoadResult means neither had the name.
 */
#include "scene_framework/pages/TTUIBind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "scene_framework/pages/PageLayouts.h"

namespace {
bool& BindFlag() {
    static bool isBind = false;
    return isBind;
}
} // namespace

bool TTUIBind::isBind() {
    return BindFlag();
}

// Clears only the flag; the delegates themselves belong to TTUIPage's registry.
void TTUIBind::Reset() {
    BindFlag() = false;
}

void TTUIBind::Bind() {
    if (BindFlag()) {
        return;
    }
    BindFlag() = true;
    TTUIPage::delegateSyncLoadUI() = &TTUIBind::LoadUISync;
    TTUIPage::delegateAsyncLoadUI() = &TTUIBind::LoadUIAsync;
}

LoadResult TTUIBind::LoadUISync(const std::string& path) {
    if (engine::GameObject* uiRoot = engine::GameObject::Find("UIRoot")) {
        if (engine::Transform* found = uiRoot->transform()->Find("Global/Resources/" + path)) {
            return {found->gameObject(), LoadType::Hierarchy};
        }
    }
    RegisterPageTemplates(); // the page templates ship with the loader; the engine forgets them on reset
    if (engine::Templates::Contains(path)) {
        if (engine::GameObject* tmpl = engine::Templates::Get(path)) {
            // The template stays inactive; the page activates its own copy in BaseActive.
            tmpl->SetActive(false);
            if (TTUIPage::delegateAssetLoaded()) {
                TTUIPage::delegateAssetLoaded()(tmpl);
            }
            return {tmpl, LoadType::AssetResources};
        }
    }
    return {};
}

// The completion runs before this returns, so callers must be ready for it beforehand.
void TTUIBind::LoadUIAsync(const std::string& path, const std::function<void(LoadResult)>& completion) {
    LoadResult result = LoadUISync(path);
    if (completion) {
        completion(result);
    }
}
