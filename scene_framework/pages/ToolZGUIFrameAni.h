#pragma once
// A frame animation on a canvas image (a short video made of sprite frames), with the store links of the game it
// shows. Its object's parent carries the button that opens that store page.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

class ToolZGUIFrameAni : public engine::Behaviour {
public:
    ToolZGUIFrameAni() = default;
    ToolZGUIFrameAni(const ToolZGUIFrameAni&) = default;

    std::string identifier;
    std::string linkAndroid;
    std::string linkIOS;
    float fps = 10.0f;
    // Frame names of the image's sprite collection, in order.
    std::vector<std::string> spriteFrames;
    bool isPlaying = false;
    bool foward = true;
    bool autoPlay = false;
    bool loop = false;

    // Reads the frame rate and count and hooks the tap of the parent's button (closes the cross-promotion page,
    // logs the analytics event and opens the store page).
    void Init();
    void Play();
    void PlayReverse();
    void Pause();
    void Resume();
    void Stop();
    void Rewind();
    void SetSprite(int index);

    int curFrame() const { return _curFrame; }

    // The per-frame step; the engine runs it as Update.
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    void OnTap();

    engine::Ref<engine::Image> _imageSource;
    int _curFrame = 0;
    float _delta = 0.0f;
    float _deltaTime = 0.1f;
    int _spFrameCount = 0;
    bool _tapHooked = false;
};
