#pragma once

#include <string>

#include "game/tasks/tutorial/ITutorialStep.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// The production introduction's step: stocks the raspberries its first
// craft needs, every time the step is entered.
class ProductionIntroTutorialHelper final : public engine::Behaviour, public engine::Reflectable, public ITutorialStep {
  ENGINE_REFLECT(ProductionIntroTutorialHelper)
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};
