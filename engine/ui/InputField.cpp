#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

namespace engine {

namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the character at `index` (the end for index >= the length).
std::size_t Offset(const std::string& s, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < s.size(); ++i) {
        ++at;
        while (at < s.size() && Continuation(s[at])) {
            ++at;
        }
    }
    return at;
}

int CountCharacters(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

} // namespace

int InputField::Length() const {
    return CountCharacters(text_);
}

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0 && CountCharacters(text) > characterLimit_) {
        text.resize(Offset(text, characterLimit_));
    }
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = Length();
    Refresh();
    if (changed) {
        Changed();
    }
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && Length() > characterLimit_) {
        SetText(text_);
    }
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Length());
}

void InputField::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled() || !CanvasGroup::EffectOn(gameObject()).interactable) {
        return;
    }
    focused_ = true;
    caret_ = Length();
    CanvasSystem::SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (CanvasSystem::focusedInputField() == this) {
        CanvasSystem::SetFocusedInputField(nullptr);
    }
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.button == 0) {
        ActivateInputField();
    }
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    const std::string& typed = Input::inputString();
    for (std::size_t i = 0; i < typed.size() && focused_;) {
        std::size_t end = i + 1;
        while (end < typed.size() && Continuation(typed[end])) {
            ++end;
        }
        const std::string character = typed.substr(i, end - i);
        i = end;
        if (character == "\b") {
            if (caret_ > 0) {
                const std::size_t from = Offset(text_, caret_ - 1);
                text_.erase(from, Offset(text_, caret_) - from);
                --caret_;
                Refresh();
                Changed();
            }
        } else if (character == "\n" || character == "\r") {
            onSubmit.Raise(text_);
            DeactivateInputField();
        } else if (static_cast<unsigned char>(character[0]) >= 0x20 &&
                   (characterLimit_ == 0 || Length() < characterLimit_)) {
            text_.insert(Offset(text_, caret_), character);
            ++caret_;
            Refresh();
            Changed();
        }
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) {
        t->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) {
        p->SetEnabled(text_.empty());
    }
}

void InputField::Changed() {
    onValueChanged.Raise(text_);
}

} // namespace engine
