#include "scene_framework/LoadSceneGame.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextFormat.h"

void LoadSceneGame::Start() {
    StartCoroutine(LoadPlay());
}

void LoadSceneGame::Show(int percentage) {
    if (engine::ProgressBar* bar = progressBar.Get())
        bar->SetValue(static_cast<float>(percentage) / 100.0f);
    if (engine::TextMesh* text = progressText.Get())
        text->SetText(engine::TextFormat::Format("{0:n0}%", percentage));
}

engine::Routine LoadSceneGame::LoadPlay() {
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync("Play", engine::LoadSceneMode::Additive);
    load->SetAllowSceneActivation(false);
    int percentage = 0;
    // The bar moves one percent a frame at most and never back; the activation waits until it reads 100%.
    while (load->progress() < 0.9f) {
        const int target = static_cast<int>(load->progress() * 100.0f);
        if (percentage < target) {
            ++percentage;
            Show(percentage);
        }
        co_await engine::WaitForEndOfFrame();
    }
    while (percentage < 100) {
        ++percentage;
        Show(percentage);
        co_await engine::WaitForEndOfFrame();
    }
    load->SetAllowSceneActivation(true);
    Show(100);
    // Unloading this scene ends the routine with its host.
    co_await engine::SceneManager::UnloadSceneAsync("Load");
}
