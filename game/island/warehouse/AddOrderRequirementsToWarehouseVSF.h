#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "AddOrderRequirementsToWarehouse": grants what `orderCount` open orders
// ask, in random order, made-up orders of the world's order row filling up
// when too few are open. Writes the grant under "materials" and the count
// under "order_count", and leaves the warehouse alone in a sandbox.
class AddOrderRequirementsToWarehouseVSF final : public AbstractVelkScriptFunction {
 public:
  using Grant = std::vector<std::pair<std::string, double>>;

  VelkScriptProperty<int32_t> orderCount;

  ScriptValue Execute(FunctionData* functionData) const override;
  // The material pairs of `count` orders; a material asked by two orders
  // comes twice. Smaller when the unlocked plants run out.
  static Grant GetContent(int32_t count);

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
