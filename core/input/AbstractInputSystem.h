#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class InputContext;
class InputEntity;
namespace entities {
class Collector;
}

// The base of the systems that read the frame's finger events: each has its
// own collector over the input entities, so every one of them sees every
// event, and hands each event to the matching hook in collection order.
class AbstractInputSystem : public entities::IInitializeSystem,
                            public entities::IExecuteSystem,
                            public entities::ITearDownSystem {
 public:
  explicit AbstractInputSystem(Contexts& contexts);
  ~AbstractInputSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 protected:
  virtual void OnInitialize() {}
  virtual void OnDown(InputEntity&) {}
  virtual void OnUpdate(InputEntity&) {}
  virtual void OnUp(InputEntity&) {}
  virtual void OnPinch(InputEntity&) {}
  // Every frame, after the events, also in frames without any.
  virtual void OnExecute() {}
  // For a system without OnExecute: a frame without events does not call it.
  void IdleWithoutEvents();

  Contexts& contexts;
  InputContext& input;

 private:
  std::unique_ptr<entities::Collector> collector_;
};
