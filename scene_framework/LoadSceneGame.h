#pragma once
// The component of the scene "Load": loads "Play" additively with its activation held while a progress bar and
// its text count up one percent a frame, lets "Play" activate once the bar reads 100% and unloads "Load".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"

class LoadSceneGame : public engine::Behaviour {
public:
    engine::Ref<engine::ProgressBar> progressBar;
    engine::Ref<engine::TextMesh> progressText;

protected:
    void Start() override;

private:
    engine::Routine LoadPlay();
    void Show(int percentage);
};
