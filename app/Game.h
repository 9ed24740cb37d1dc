#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"

class Feature;

// Runs the game's systems: builds the root group "_Systems" when created,
// initialises it before the first frame, executes and cleans it up every
// frame, and tears it down when destroyed.
class Game final : public engine::Behaviour, public engine::IUnseen {
 public:
  // Frames whose systems threw; the first four are rethrown to the engine,
  // later ones only logged.
  int32_t numberOfExceptions() const { return numberOfExceptions_; }
  Feature& systems() { return *updateSystems; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateSystems();

  std::unique_ptr<Feature> updateSystems;
  int32_t numberOfExceptions_ = 0;
};
