#pragma once

#include <cstdint>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "NoActiveOffer": true while no product with `tag` is on offer; false for a
// running product that sold out. Keeps an offer hidden beside another one.
class NoActiveOfferVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> tag;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "CanPurchaseInEvent": a purchase script that allows the call's product
// `amount` times per running in-game event, storing the units left under
// "remaining_amount". Outside an event it refuses and stores nothing.
class CanPurchaseInEventVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> amount;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "ExpireShopProduct": the product `id` expires now: recorded, and its live
// entity destroyed when it has one.
class ExpireShopProductVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetDynamicGoldAmount": a gold pack worth one upgrade of the newest plant
// the player had before `level`, so packs keep pace with the islands.
// `upgradeIndex` and both modifiers are read without the call's data.
class GetDynamicGoldAmountVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> level;
  VelkScriptProperty<std::string> tag;
  VelkScriptProperty<int32_t> upgradeIndex;
  VelkScriptProperty<float> baseModifier;
  VelkScriptProperty<float> packModifier;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
