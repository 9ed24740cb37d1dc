#pragma once

#include <string>
#include <vector>

#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

class FlyingObjectModule;
struct FlyingObjectEventArgs;

// A UI element that flights start from or fly to, found by its id.
class FlyingObjectTarget final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FlyingObjectTarget)
  std::string id;
  engine::Event<> onReached;
  bool dynamic = false;
  // Where its flights end while this element is hidden: the first of these
  // targets on the screen; with none, they land at once. Empty: flights come
  // here whether it shows or not.
  std::vector<std::string> standIns;
  // Sender: the target's id.
  Event<const std::string&> OnPositionChanged;

  bool IsDynamic() const { return dynamic; }
  void OnRegistered(FlyingObjectModule& module);
  void OnFlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);

 protected:
  void Update() override;

 private:
  engine::Vec3 lastPosition;
  bool hasLastPosition = false;
};
