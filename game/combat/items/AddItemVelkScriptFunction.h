#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

enum class ItemRarity : int32_t;

// "AddItem": creates an item (or a piece of an owned one); returns
// (id, item entity or none).
class AddItemVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> itemId;
  VelkScriptProperty<ItemRarity> rarity;
  VelkScriptProperty<bool> ifDoesntHave;
  VelkScriptProperty<ScriptValue> duplicateFunc;
  VelkScriptProperty<bool> force;
  VelkScriptProperty<int32_t> autoEquipSlotIndex;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
