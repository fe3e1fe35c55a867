/*
 * Fills the debug page's template with working buttons and answers. Loading finds the named parts
 * under "Background", clones one template row for each list entry, then hides the template, writes
 * the version lines and wires the close button. A tapped row either calls a platform service or
 * reads a value at that moment and passes it through SetLog to the answer text. Parts are kept as
 * references and checked at use, so an absent part leaves just its piece of the page idle.
 */
#include "devtools/UIDDebug.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Utf8.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadIntsRewarded.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/AppMain.h"

#include <vector>

namespace {

// The list's rows: a button's height and the gap below it.
constexpr float kRowStep = 80.0f;
constexpr std::size_t kShownIdCharacters = 6;

// Null when the parent, the child or its Button is absent, so callers need just one check.
engine::Button* ButtonAt(engine::Transform* parent, const char* name) {
    engine::Transform* found = parent != nullptr ? parent->Find(name) : nullptr;
    return found != nullptr ? found->GetComponent<engine::Button>() : nullptr;
}

engine::Text* TextAt(engine::Transform* parent, const char* name) {
    engine::Transform* found = parent != nullptr ? parent->Find(name) : nullptr;
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

const char* Done(bool flag) {
    return flag ? "完成" : "未完成";
}

} // namespace

UIDDebug::UIDDebug() : TTUIPage(UIType::PopUp, UIMode::DoNothing, UICollider::None, kPageName) {}

std::string UIDDebug::MaskDeviceId(const std::string& id) {
    // Counted in characters, so a multi-byte character is never cut.
    std::vector<std::size_t> starts;
    // The loop has no step of its own: Next moves pos past one character, so starts holds the byte
    // offset at which each character begins.
    for (std::size_t pos = 0; pos < id.size();) {
        starts.push_back(pos);
        engine::Utf8::Next(id, pos);
    }
    // With ten one-byte characters starts has 10 entries and from is starts[4] = 4, so the last
    // six remain. The offset is in bytes, as substr needs. An empty id gives just "…".
    const std::size_t from = starts.size() > kShownIdCharacters ? starts[starts.size() - kShownIdCharacters] : 0;
    return "…" + id.substr(from);
}

void UIDDebug::OnLoad(engine::Transform* pageTransform) {
    engine::Transform* background = pageTransform->Find("Background");
    if (background == nullptr) {
        return;
    }
    // Content and template must be set before AddButtonEvent runs, because Generate returns
    // without a row when either is absent.
    _contentTrans = background->Find("ScrollView/Viewport/Content");
    if (engine::Transform* content = _contentTrans.Get()) {
        _template = content->Find("template");
    }
    if (engine::Transform* field = background->Find("_InputField")) {
        _inputField = field->GetComponent<engine::InputField>();
        if (engine::Button* clear = ButtonAt(field, "_BtnClear")) {
            clear->onClick.Add(engine::Delegate<>::Bind(this, lifeToken(), "ClearInput", [this] {
                // Read at the tap and not captured as a pointer, since the field may be gone by
                // then.
                if (engine::InputField* input = _inputField.Get()) {
                    input->SetText("");
                }
            }));
        }
    }
    _textLog = TextAt(background, "_TextLog");

    AddButtonEvent();
    // Hidden once the rows are cloned, so that the unbound template does not show under row 1,
    // which takes the same position.
    if (engine::Transform* tmpl = _template.Get(); tmpl != nullptr && tmpl->gameObject()->activeSelf()) {
        tmpl->gameObject()->SetActive(false);
    }
    ShowTextVersion(background);
    if (engine::Button* close = ButtonAt(background, "_BtnClose")) {
        close->onClick.Add(
            engine::Delegate<>::Bind(this, lifeToken(), "ClosePage", [] { TTUIPage::ClosePage(kPageName); }));
    }
}

void UIDDebug::Generate(const std::string& textName, std::function<void()> clickEvent) {
    engine::Transform* content = _contentTrans.Get();
    engine::Transform* tmpl = _template.Get();
    if (content == nullptr || tmpl == nullptr) {
        return;
    }
    // Counted only once both parts are known, so a skipped call leaves no gap in the numbers or
    // the rows.
    ++_generateIndex;
    engine::GameObject* clone = engine::Instantiate(tmpl->gameObject(), content, false);
    if (engine::Button* button = clone->GetComponent<engine::Button>()) {
        button->onClick.Add(engine::Delegate<>::Bind(this, lifeToken(), "Button" + std::to_string(_generateIndex),
                                                     std::move(clickEvent)));
    }
    if (engine::Text* label = TextAt(clone->transform(), "Text")) {
        label->SetText(engine::TextFormat::Format("{0}:{1}", _generateIndex, textName));
    }
    clone->SetName(std::to_string(_generateIndex));
    // The rows stack down from the content's top, and the content grows with them so the list scrolls.
    auto* rect = clone->GetComponent<engine::RectTransform>();
    auto* contentRect = content->gameObject()->GetComponent<engine::RectTransform>();
    if (rect != nullptr && contentRect != nullptr) {
        const engine::Vector2 at = tmpl->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
        // The first row sits on the template's own place and each later one 80 lower: from y =
        // -46, row 3 lands at -46 - 160 = -206.
        rect->SetAnchoredPosition(engine::Vector2(at.x, at.y - kRowStep * static_cast<float>(_generateIndex - 1)));
        const engine::Vector2 size = contentRect->sizeDelta();
        // Set from the row number and not added to the old height: 10 rows give 80 * 10 + 20 =
        // 820, the height the layout starts with.
        contentRect->SetSizeDelta(engine::Vector2(size.x, kRowStep * static_cast<float>(_generateIndex) + 20.0f));
    }
    // Needed when Generate is called after OnLoad, since a clone of the hidden template starts
    // hidden too.
    clone->SetActive(true);
}

// The order of the calls is the order and numbering of the list. Actions that write an answer
// capture the page; the others leave the answer text as it was.
void UIDDebug::AddButtonEvent() {
    Generate("功能：检查器", [] { GoogleMobAds::VAZizAdControl::Instance()->ShowAdInspector(); });
    Generate("功能：视频广告", [] { GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd({}); });
    Generate("功能：插页式广告", [] { GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd({}); });
    Generate("功能：插页式视频广告", [] { GoogleMobAds::VAZizAdLoadIntsRewarded::Instance().ShowMobAd({}); });
    Generate("Firebase实例化", [this] {
        const FirebaseControl* firebase = FirebaseControl::Instance();
        SetLog(engine::TextFormat::Format("埋点：{0} 数据库：{1} 远程：{2}", Done(firebase->IsInitAnalytics()),
                                          Done(firebase->IsinitDatabase()), Done(firebase->IsInitRemote())));
    });
    Generate("Firebase游戏版本：", [this] {
        SetLog(engine::TextFormat::Format("远程版本号：{0}", FirebaseControl::Instance()->GetRemoteGameVersion()));
    });
    Generate("Firebase游戏Video：", [this] {
        SetLog(engine::TextFormat::Format("远程开启Video：{0}",
                                          FirebaseControl::Instance()->GetBoolGameVideoLink() ? "开" : "关"));
    });
    Generate("Firebase测试Json值：", [this] {
        SetLog(engine::TextFormat::Format("FirebaseString值：{0}", FirebaseControl::Instance()->GetTestJsonValue()));
    });
    Generate("Android 吐司", [] { PlatformControl::Instance()->ShowToast("测试测试", true, true); });
    Generate("测试：设备唯一ID", [this] { SetLog(MaskDeviceId(PlatformControl::Instance()->GetDeviceUniqueID())); });
}

void UIDDebug::ShowTextVersion(engine::Transform* background) {
    if (engine::Text* date = TextAt(background, "_TextVersionDate")) {
        date->SetText(engine::TextFormat::Format("日期版本号：{0}", AppMain::DataVersion()));
    }
    if (engine::Text* game = TextAt(background, "_TextVersionGame")) {
        game->SetText(engine::TextFormat::Format("游戏版本号：{0}", std::string(BT_VERSION)));
    }
}

void UIDDebug::SetLog(const std::string& text) {
    if (engine::Text* log = _textLog.Get()) {
        log->SetText(text);
    }
}
