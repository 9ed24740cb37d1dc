/*
 * Turns a mouse press with F or T held into test flights through the flying-object module. Each
 * frame it checks the press first, then the keys, then whether the module exists, and only then
 * works out the pointer's viewport position, which both kinds of flight share. Holding both keys
 * starts both from one press.
 */
#include "ui/flying/FlyingObjectTest.h"

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeldKeys.h"
#include "platform/engine/Input.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<FlyingObjectTest>& FlyingObjectTest::Fields() {
  using T = FlyingObjectTest;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("assetPath", &T::assetPath)
                                                 .Field("targetId", &T::targetId)
                                                 .Field("amount", &T::amount);
  return table;
}

// Without a camera, a pointer at x 480 on a screen 1920 wide gives 0.25.
engine::Vec3 FlyingObjectTest::PointerViewportPosition() const {
  engine::Engine& e = gameObject()->engine();
  const engine::Vec2 pointer = e.input().mousePosition();
  auto* cameras = UIManager::GetModule<UICameraModule>();
  if (cameras && cameras->Camera()) return cameras->Camera()->ScreenToViewportPoint({pointer.x, pointer.y, 0});
  const engine::Application& app = e.application();
  return {pointer.x / static_cast<float>(app.screenWidth), pointer.y / static_cast<float>(app.screenHeight), 0};
}

void FlyingObjectTest::Update() {
  engine::Engine& e = gameObject()->engine();
  if (!e.input().GetMouseButtonDown()) return;
  const engine::HeldKeys& keys = engine::HeldKeys::Of(e);
  const bool flights = keys.IsHeld(engine::HeldKey::F), text = keys.IsHeld(engine::HeldKey::T);
  if (!flights && !text) return;
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (!module) return;
  const engine::Vec3 at = PointerViewportPosition();
  // An amount of zero or less starts nothing. Each flight needs its own record, since a record can
  // be resumed only once.
  if (flights)
    for (int32_t i = 0; i < amount; ++i) {
      auto data = std::make_shared<FlyingObjectData>(assetPath);
      data->targetId = targetId;
      const engine::Vec2 r = RandomInsideUnitCircle();
      // The offset is at most 0.001 of the viewport, about 2 pixels on a screen 1920 wide, so the
      // starts spread only slightly around the pointer.
      data->startViewportPosition = {at.x + 0.001f * r.x, at.y + 0.001f * r.y, at.z};
      module->CreateFlyingObject(data, false);
    }
  if (text) {
    auto data = std::make_shared<TextFlyingObjectData>();
    data->text = "Test";
    data->startViewportPosition = at;
    module->CreateFlyingObject(data, false);
  }
}
