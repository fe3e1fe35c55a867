#pragma once
// A one-line text field of the canvas: a click (primary button, while interactable) gives it the keyboard, and
// what is typed (Input::inputString) then edits its text at the caret, a character at a time: "\b" deletes the
// character before the caret, "\n" submits. Submitting raises `onSubmit` and then ends the edit; a pointer going
// down anywhere else, disabling the field or focusing another one ends it too, raising `onEndEdit`. Every change
// of the text raises `onValueChanged`. The text shows in its text component; the placeholder graphic is enabled
// only while the text is empty.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

class InputField : public Behaviour, public IPointerClickHandler {
public:
    using RequiredComponents = Requires<RectTransform>;

    InputField() = default;
    // A copy keeps the text and settings, not the subscriptions or the focus.
    InputField(const InputField& other)
        : Behaviour(other), IPointerClickHandler(other), text_(other.text_), textComponent_(other.textComponent_),
          placeholder_(other.placeholder_), characterLimit_(other.characterLimit_), interactable_(other.interactable_),
          caret_(other.caret_) {}

    const std::string& text() const { return text_; }
    // Cut to the character limit; the caret moves to the end.
    void SetText(std::string text);
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Characters (code points) at most; 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    bool isFocused() const { return focused_; }
    // In characters from the start, 0 .. the text's length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    // Takes the keyboard (nothing while not interactable or inactive); the caret goes to the end.
    void ActivateInputField();
    // Gives the keyboard back, raising `onEndEdit`; nothing when not focused.
    void DeactivateInputField();

    Event<std::string> onValueChanged;
    Event<std::string> onSubmit;
    Event<std::string> onEndEdit;

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }

private:
    int Length() const;
    // Shows the text in the text component and the placeholder when it is empty.
    void Refresh();
    void Changed();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    int caret_ = 0;
};

} // namespace engine
