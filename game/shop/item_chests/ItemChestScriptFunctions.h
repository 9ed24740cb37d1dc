#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

class ConfigEntity;
struct ItemChestConfigComponent_Data;

// Item chests: the table of tag and rarity weights a purchase of a chest
// draws from, by how many of the chest were bought before it.
namespace ItemChestExtensions {
// Where a preview finds the chest definition a product's content used.
inline constexpr const char* kChestDefinitionKey = "chest_definition";

// The key of the table for the purchase after `purchased` earlier ones: the
// last key k >= 1 in the definition's order that divides the purchase's
// number, else -1.
int32_t GetTableKey(const ConfigEntity& definition, int32_t purchased);
// That table for the next purchase of `productId`. Throws
// std::invalid_argument when the definition has no chest weights or no
// table for the key.
const ItemChestConfigComponent_Data& GetTable(const std::string& definitionId, const std::string& productId);
}  // namespace ItemChestExtensions

// "GetItemChestRarity": the rarity a chest purchase gives, drawn with the
// call's seed so a preview and the purchase agree.
class GetItemChestRarityVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> definition;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetItemChestTag": the item tag a chest purchase gives; drawn without the
// seed.
class GetItemChestTagVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> definition;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
