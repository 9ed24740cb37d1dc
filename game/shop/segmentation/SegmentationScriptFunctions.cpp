/*
 * Gives configuration scripts two tests on the number passed as "value" and an action that ends
 * the player's segment. Both tests read the number through ReadValue and answer false when it
 * cannot be read, so a condition called without its number simply does not hold. Their limits are
 * properties, evaluated with the same call data.
 */
#include "game/shop/segmentation/SegmentationScriptFunctions.h"

#include <cmath>
#include <limits>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

namespace {

bool ReadValue(const FunctionData* data, double& value) {
  if (data == nullptr) return false;
  const ScriptValue* stored = data->args.Find("value");
  // The kind must match exactly; a number stored as another kind counts as missing.
  if (stored == nullptr || stored->kind() != ScriptValue::Kind::Double) return false;
  value = stored->As<double>();
  return true;
}

}  // namespace

ScriptValue CompareVSF::Execute(FunctionData* data) const {
  double value = 0;
  if (!ReadValue(data, value)) return ScriptValue(false);
  const double n = number.GetValue(data);
  switch (compare.GetValue(data)) {
    case Compare::LessThan: return ScriptValue(value < n);
    case Compare::LessOrEqual: return ScriptValue(value <= n);
    // No positive double is smaller than denorm_min, so only a difference of exactly zero passes:
    // 2.999 does not equal 3.
    case Compare::Equal: return ScriptValue(std::abs(value - n) < std::numeric_limits<double>::denorm_min());
    case Compare::GreaterOrEqual: return ScriptValue(value >= n);
    case Compare::GreaterThan: return ScriptValue(value > n);
  }
  return ScriptValue(false);
}

void CompareVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("compare", compare);
  fields.Add("number", number);
}

ScriptValue BetweenVSF::Execute(FunctionData* data) const {
  double value = 0;
  if (!ReadValue(data, value)) return ScriptValue(false);
  const double low = min.GetValue(data);
  const double high = max.GetValue(data);
  // An unset flag leaves the upper end open, so the ranges 0 to 7 and 7 to 30 do not both take 7.
  if (!maxInclusive.IsNull() && maxInclusive.GetValue(data)) return ScriptValue(low <= value && value <= high);
  return ScriptValue(low <= value && value < high);
}

void BetweenVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("min", min);
  fields.Add("max", max);
  fields.Add("maxInclusive", maxInclusive);
}

ScriptValue CompleteSegmentedOfferVSF::Execute(FunctionData* data) const {
  // A call without data is not a preview and does end the segment.
  if (data != nullptr && data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* segment = meta.segmentedUserEntity()) segment->Destroy();
  return ScriptValue();
}
