#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

// A developer tool: with F held, a press flies `amount` objects of
// `assetPath` from the pointer to `targetId`; with T held, a press shows a
// test text there.
class FlyingObjectTest final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FlyingObjectTest)
  std::string assetPath;
  std::string targetId;
  int32_t amount = 1;

 protected:
  void Update() override;

 private:
  // Through the UI camera; the pointer's share of the screen without one.
  engine::Vec3 PointerViewportPosition() const;
};
