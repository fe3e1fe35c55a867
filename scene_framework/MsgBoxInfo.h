#pragma once
// The parameter of the shared message box "MsgBoxPopup": the text (line breaks allowed) and the actions of OK and
// cancel, each optional. Handed to the popup as a record: engine::Variant::Record(MsgBoxInfo(...)).
#include <functional>
#include <string>
#include <utility>

class MsgBoxInfo {
public:
    using Action = std::function<void()>;

    MsgBoxInfo() = default;
    explicit MsgBoxInfo(std::string strDesc_, Action actionSure_ = {}, Action actionCancel_ = {})
        : strDesc(std::move(strDesc_)), actionSure(std::move(actionSure_)), actionCancel(std::move(actionCancel_)) {}

    std::string strDesc;
    Action actionSure;
    Action actionCancel;
};
