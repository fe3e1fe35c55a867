/*
 * Steps an image through a list of sprite names at a fixed rate, forwards or backwards, and turns
 * a tap on the parent's button into a visit to the store. Init has to run before playback, since
 * Step does nothing while the cached frame count is zero, and again after fps or spriteFrames
 * change. The play controls set the flags and index that Step reads.
 */
#include "scene_framework/pages/ToolZGUIFrameAni.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "scene_framework/pages/IPageServices.h"
#include "scene_framework/pages/UIDInternalAd.h"

void ToolZGUIFrameAni::Init() {
    // Always this object's own image: a copied component would still name its original's.
    _imageSource = GetComponent<engine::Image>();
    // 10 fps gives 0.1 s a frame; a rate of zero or less gives 0, so the frame changes on any step
    // with positive time.
    _deltaTime = fps > 0.0f ? 1.0f / fps : 0.0f;
    _spFrameCount = static_cast<int>(spriteFrames.size());
    // Keeps a second Init from adding the tap twice; if no button was found, a later Init looks
    // again.
    if (_tapHooked) {
        return;
    }
    engine::Transform* parent = transform()->parent();
    engine::Button* button = parent != nullptr ? parent->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
        button->onClick.Add(engine::Delegate<>::Bind(this, "OnTap", [this] { OnTap(); }));
        _tapHooked = true;
    }
}

void ToolZGUIFrameAni::OnTap() {
    // The links are copied first: closing the page deactivates this item.
    const std::string android = linkAndroid;
    const std::string ios = linkIOS;
    TTUIPage::ClosePage<UIDInternalAd>();
    PageServices::EventGameLinkOut();
    PageServices::StartStoreByIdentifier(android, ios);
}

void ToolZGUIFrameAni::Update() {
    Step(engine::Time::deltaTime());
}

void ToolZGUIFrameAni::Step(float deltaTime) {
    if (!isPlaying || _spFrameCount <= 0) {
        return;
    }
    _delta += deltaTime;
    if (!(_delta > _deltaTime)) {
        return;
    }
    _curFrame += foward ? 1 : -1;
    // The surplus is dropped and one call moves one frame at most: at 0.1 s a frame and steps of
    // 0.04 s, the frame changes on the third step, at 0.12 s.
    _delta = 0.0f;
    if (_curFrame >= 0 && _curFrame < _spFrameCount) {
        SetSprite(_curFrame);
        return;
    }
    // With five frames, 5 wraps to 0 and -1 wraps to 4. Without loop the index still wraps, but
    // the last sprite stays on screen.
    _curFrame = _curFrame >= _spFrameCount ? 0 : _spFrameCount - 1;
    if (loop) {
        SetSprite(_curFrame);
    } else {
        isPlaying = false;
    }
}

void ToolZGUIFrameAni::SetSprite(int index) {
    engine::Image* image = _imageSource.Get();
    if (image == nullptr || index < 0 || index >= static_cast<int>(spriteFrames.size())) {
        return;
    }
    image->SetSprite(spriteFrames[static_cast<size_t>(index)]);
    image->SetNativeSize();
}

void ToolZGUIFrameAni::Play() {
    isPlaying = true;
    foward = true;
}

void ToolZGUIFrameAni::PlayReverse() {
    isPlaying = true;
    foward = false;
}

void ToolZGUIFrameAni::Pause() {
    isPlaying = false;
}

void ToolZGUIFrameAni::Resume() {
    isPlaying = true;
}

void ToolZGUIFrameAni::Stop() {
    isPlaying = false;
    _curFrame = 0;
    SetSprite(0);
}

void ToolZGUIFrameAni::Rewind() {
    _curFrame = 0;
    SetSprite(0);
    isPlaying = true;
    foward = true;
}
