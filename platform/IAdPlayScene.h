#pragma once
// What the play-scene ad helper asks of the play scene: the reward of the continue offer's video (a free
// shuffle or extra time). The play scene's handler implements it; the scene sets it on AdControll.
class IAdPlayScene {
public:
    virtual ~IAdPlayScene() = default;
    virtual void Reward() = 0;
};
