#pragma once

#include <string>

#include "game/tasks/tutorial/steps/TutorialStep.h"

class MetaContext;

// Grants a share of every collect-material world goal, rounded up.
class AddToCollectMaterialWorldGoal final : public TutorialStep {
  ENGINE_REFLECT(AddToCollectMaterialWorldGoal)
  float ratio = 0;

  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Pauses every timed world goal while the step is shown; leaving resumes
// them all, those paused before too.
class StopWorldGoalTimer final : public TutorialStep {
  ENGINE_REFLECT(StopWorldGoalTimer)
  void Enter(const std::string& stepId) override;
  void Exit() override;
};

// Makes sure the player can upgrade a worker now: the dearest upgradable
// worker's price is granted in "dollar" when not affordable; with none
// upgradable, one worker gets the pieces of its next level first.
class MakeAWorkerUpgradable final : public TutorialStep {
  ENGINE_REFLECT(MakeAWorkerUpgradable)
  static constexpr const char* kCurrency = "dollar";
  void Enter(const std::string& stepId) override;
  void Exit() override {}
  static void Apply(MetaContext& meta);
};

// Gives one "normal_key" to a player who holds none.
class ShopKeyTutorialStep final : public TutorialStep {
  ENGINE_REFLECT(ShopKeyTutorialStep)
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Gives one dungeon torch.
class DarkestDungeonTorchTutorialStep final : public TutorialStep {
  ENGINE_REFLECT(DarkestDungeonTorchTutorialStep)
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Records a flow as completed; the running flow goes on to its own end.
class CompleteTutorialFlow final : public TutorialStep {
  ENGINE_REFLECT(CompleteTutorialFlow)
  std::string flowId;
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Moves the saved checkpoint.
class SetCheckpoint final : public TutorialStep {
  ENGINE_REFLECT(SetCheckpoint)
  std::string flowId;
  std::string stepId;
  void Enter(const std::string& enteredStepId) override;
  void Exit() override {}
};
