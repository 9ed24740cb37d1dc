#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace ui_testing {

using engine::GameObject;
using ui::Vec2;

// A headless engine with a 400x300 screen, the scene format and the UI types.
class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().application().screenWidth = 400;
    engine().application().screenHeight = 300;
    format = engine::SceneFormat::Install(engine());
    ui::RegisterTypes(engine::TypeRegistry::Global());
  }

  // An overlay canvas that takes pointers.
  GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<ui::Canvas>()->SetSortingOrder(order);
    o->AddComponent<ui::GraphicRaycaster>();
    return o;
  }

  // A centred element of the given size at an anchored position.
  static ui::RectTransform* MakeRect(const std::string& name, GameObject* parent, Vec2 size, Vec2 position = {}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  // An image with a button that counts its clicks.
  ui::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 size, Vec2 position, int& clicks) {
    ui::RectTransform* rt = MakeRect(name, parent, size, position);
    rt->gameObject()->AddComponent<ui::Image>();
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // A press and release at a screen point (pixels from the bottom-left).
  void Tap(Vec2 at, int finger = 0) {
    engine().input().Queue({engine::PointerEvent::Kind::Down, finger, at});
    RunFrames(1);
    engine().input().Queue({engine::PointerEvent::Kind::Up, finger, at});
    RunFrames(1);
  }

  ui::UiSystem& system() { return ui::UiSystem::Of(engine()); }

  std::shared_ptr<engine::SceneFormat> format;
};

}  // namespace ui_testing
