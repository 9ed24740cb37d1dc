#pragma once

#include <memory>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

class AbstractAction;
class ActionQueue;
class Contexts;

// "UnlockPremiumLand": the reward of the premium-land offer. Makes the
// record once and shows the player the four spawners on the main island.
class UnlockPremiumLandVSF final : public AbstractVelkScriptFunction {
 public:
  // Past any configured interval: each spawner the tour shows produces at once.
  static constexpr float kTourTimer = 180;

  ScriptValue Execute(FunctionData* functionData) const override;

  // Makes the record when there is none: today's date and an empty state
  // per configured spawner.
  static void SetRecord(Contexts& contexts);
  // Queues the camera's round of the spawners; only on the main island.
  static void StartTour(Contexts& contexts, ActionQueue& queue);
  // A tour's last move: back to the hero at the board's own zoom; where the
  // hero stands is read when the step starts.
  static std::unique_ptr<AbstractAction> CameraBackToHero();
  // Developer-console command "enable_premium_land": the record without
  // the tour.
  static void Enable();

 protected:
  void DescribeFields(ScriptFields&) override {}
};

// "IsPremiumLandPurchasable": from the unlock level on, while not owned.
class IsPremiumLandPurchasableVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields&) override {}
};

// "V": its `text`, so a constant can stand where a function is expected.
class ValueVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> text;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
