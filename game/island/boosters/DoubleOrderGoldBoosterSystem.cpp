#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"

std::optional<UnitStatData_Buff> DoubleOrderGoldBoosterSystem::CreateOrderGoldBoosterBuff() {
  return UnitStatData_Buff{StatModifierType::MUL, "", 2.0};
}
