#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/utils/TypeName.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/FunctionRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"
#include "ui/flying/FlyingObjectData.h"

namespace engine {
class ParticleSystem;
}

// Runs the record's `onXPercentReached` once, as soon as the progress is
// past its `xPercent`.
void ReportXPercent(FlyingObjectData& data, float progress);
// A point drawn uniformly inside the unit circle, from the shared generator.
engine::Vec2 RandomInsideUnitCircle();
// The frame's scaled delta time of the engine the behaviour lives in.
float FrameDelta(const engine::Behaviour& behaviour);
// Waits frame by frame while any of the effects, taken in order, still has
// live particles.
engine::Routine WaitUntilEffectsEmpty(const std::vector<engine::Ref<engine::ParticleSystem>>* effects);
// The picture the configuration entry's info names; null when it names none.
engine::SpritePtr InfoSprite(const std::string& configId);
// Enables or disables the behaviour when it is set.
void SetEnabledIfSet(engine::Behaviour* behaviour, bool enabled);

// The call a flight makes when it arrives. Whoever starts the flight keeps
// the callable, in the routine that awaits the flight, so starting one
// copies no callback.
using FlightReached = engine::FunctionRef<void()>;

// What every flying-object component offers the module.
class IFlyingObject {
 public:
  virtual ~IFlyingObject() = default;
  virtual engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) = 0;
  // False when the record is not of the kind's record type.
  virtual bool Accepts(const FlyingObjectData& data) const = 0;
  // The kind's record type, for the error about a record that does not fit.
  virtual std::string RecordTypeName() const = 0;
};

// The part of every kind that does not depend on its record type.
class FlyingObjectBase : public engine::Behaviour, public engine::Reflectable, public IFlyingObject {
  ENGINE_REFLECT(FlyingObjectBase)
  engine::Event<> reached;
};

// A kind flying records of type T. `Fly` calls the reach callback exactly
// once, when the object arrives; the flight is over when `Fly` ends.
template <class T>
class FlyingObject : public FlyingObjectBase {
 public:
  engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override {
    gameObject()->SetActive(true);
    std::shared_ptr<T> record = std::dynamic_pointer_cast<T>(data);
    // The record's own callback runs last, after the module has raised its
    // event, so its listeners see the record as reached first.
    auto reach = [this, &data, onReached] {
      reached.Invoke();
      if (onReached) onReached();
      if (data->onReached) data->onReached();
    };
    if (record) co_await Fly(record, reach);
    gameObject()->SetActive(false);
  }
  bool Accepts(const FlyingObjectData& data) const override {
    if constexpr (std::is_same_v<T, FlyingObjectData>)
      return true;
    else
      return dynamic_cast<const T*>(&data) != nullptr;
  }
  std::string RecordTypeName() const override { return SimpleTypeName(typeid(T)); }

 protected:
  virtual engine::Routine Fly(std::shared_ptr<T> data, FlightReached onReached) = 0;
};
