#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

enum class ItemRarity : int32_t;

// "GetHighestRarityItem": the configuration id of the player's best item of
// `type`, by place in the type's rarity chain.
class GetHighestRarityItemVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> type;

  ScriptValue Execute(FunctionData* functionData) const override;

  // The best owned item of the type and its rarity, the first met keeping a
  // tie; without one, the type's default dungeon item at Common. A type that
  // is no dungeon type and has no item gives an empty id (logged).
  static std::pair<std::string, ItemRarity> GetHighestRarityItem(const std::string& type);

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetRequirementToMax": what the upgrades of an item of `type` cost from
// level 1 to the top level of `rarity`: the blueprints with `isBlueprint`,
// else the currency.
class GetRequirementToMaxVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> type;
  VelkScriptProperty<ItemRarity> rarity;
  VelkScriptProperty<bool> isBlueprint;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
