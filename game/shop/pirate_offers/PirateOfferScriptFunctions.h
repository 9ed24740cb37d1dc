#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "CompletePirateOffer": part of an offered product's content, so buying it
// ends the offer. A preview, or a call without data, changes nothing.
class CompletePirateOfferVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "NotPurchasedShopProduct": the product was never bought.
class NotPurchasedShopProductVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> productId;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "NotPurchasedShopProductWithTag": no product with the tag was ever bought.
class NotPurchasedShopProductWithTagVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> tag;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "ExpiredAndNotActiveShopProduct": the product expired before, was never
// bought and is not on offer now.
class ExpiredAndNotActiveShopProductVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> productId;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
