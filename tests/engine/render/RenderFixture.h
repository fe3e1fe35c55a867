/*
 * Gives the render tests their common base class. The engine's state is global, so it is reset
 * both before and after each test, and nothing leaks in from or out to other tests. The helpers
 * return raw pointers to components the scene owns, which must not be used after Engine::Reset.
 */
#pragma once
// A fresh engine, screen and render pass for each test, and small scene helpers.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_test {

class RenderFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before building its scene, or the reset
    // would wipe the scene out.
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::Graphics::Reset();
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        engine::Log::Reset();
        // Comes after Log::Reset so that the reset cannot undo it.
        engine::Log::SetEchoToStderr(false);
    }

    // An orthographic design camera (size 6.4) at z -10 looking along +z.
    static engine::Camera* MakeCamera(const std::string& name, float depth = 0.0f,
                                      std::uint64_t cullingMask = engine::Camera::kAllLayers) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(cullingMask);
        return camera;
    }

    // A 1 x 1 square centred on its object, counter-clockwise, uvs over the whole texture.
    static std::shared_ptr<const engine::Mesh> UnitQuad() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
        mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        // Run after the positions are filled in, since the bounds are computed from them.
        mesh->RecalculateBounds();
        return mesh;
    }

    static engine::MeshRenderer* MakeQuad(const std::string& name, engine::Vector3 position,
                                          engine::Color color = engine::Color::white(),
                                          engine::Transform* parent = nullptr) {
        engine::GameObject* o =
            parent != nullptr ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
        // This is a world position, so a quad under a parent still lands exactly where the caller
        // says.
        o->transform()->SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(UnitQuad());
        auto* r = o->AddComponent<engine::MeshRenderer>();
        // Each quad gets a material of its own, so changing one through sharedMaterial() leaves
        // the others alone unless a test shares it on purpose.
        auto material = std::make_shared<engine::Material>();
        material->SetColor(color);
        r->SetSharedMaterial(material);
        return r;
    }
};

} // namespace render_test
