#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A world with a 540 x 960 screen and one canvas laid out for 1080 x 1920 (so one canvas unit is
// half a screen pixel), and helpers to put elements on it.
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        world.Services().Provide<engine::Screen>(std::make_unique<engine::Screen>());
        canvasObject = &GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }

    // An element with a fixed size whose pivot sits at `center` (canvas units, y up).
    GameObject& Element(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr)
    {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&(parent ? *parent : *canvasObject).GetTransform(), false);
        auto& rt = object.AddComponent<RectTransform>();
        rt.SetFixed({0, 0}, size);
        rt.SetAnchoredPosition(center);
        return object;
    }

    // Screen pixels (origin top-left) of a canvas point.
    Vector2 ToScreen(Vector2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace engine::testing
