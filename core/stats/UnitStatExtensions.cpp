/*
 * Keeps a unit's stats as base values plus buffs keyed by their source, and answers queries from
 * totals cached per target. Each function here that changes buffs calls UpdateFinal afterwards,
 * and GetFinalValue reads only the cached totals, so code that edits buffs directly has to call it
 * as well. The base value is not part of the cache, so a new one counts from the next query on.
 */
#include "core/stats/UnitStatExtensions.h"

#include <stdexcept>

#include "core/stats/ModifyStatVelkScriptFunction.h"

namespace UnitStatDataExtensions {

void UpdateFinal(UnitStatData& data) {
  data.finalAddByTargetType.clear();
  data.finalMulByTargetType.clear();
  for (const auto& [source, buff] : data.buffs) {
    // Buffs without a target share the default entry, which GetFinalValue applies to every query.
    const std::string key = buff.target.empty() ? kDefaultTarget : buff.target;
    // The first multiplier is inserted as it is: multiplying into a fresh entry that starts at 0
    // would keep the product at 0. Any type other than MUL is summed.
    if (buff.type == StatModifierType::MUL) {
      auto found = data.finalMulByTargetType.find(key);
      if (found != data.finalMulByTargetType.end())
        found->second *= buff.value;
      else
        data.finalMulByTargetType.insert(key, buff.value);
    } else {
      data.finalAddByTargetType[key] += buff.value;
    }
  }
}

double GetFinalValue(const UnitStatData& data, const std::vector<std::string>* targets,
                     std::optional<double> baseOverride) {
  double add = 0;
  double mul = 1;
  if (auto found = data.finalAddByTargetType.find(kDefaultTarget); found != data.finalAddByTargetType.end())
    add = found->second;
  if (auto found = data.finalMulByTargetType.find(kDefaultTarget); found != data.finalMulByTargetType.end())
    mul = found->second;
  // Named targets stack on top of the default totals. A target listed twice counts twice, and
  // listing the default target applies its totals again.
  if (targets != nullptr) {
    for (const std::string& target : *targets) {
      if (auto found = data.finalAddByTargetType.find(target); found != data.finalAddByTargetType.end())
        add += found->second;
      if (auto found = data.finalMulByTargetType.find(target); found != data.finalMulByTargetType.end())
        mul *= found->second;
    }
  }
  // With base 10, an additive total of 5 and multipliers 2 and 1.5, the result is 3 * (5 + 10) =
  // 45. An override replaces only the base, even when it is 0.
  return mul * (add + baseOverride.value_or(data.baseValue));
}

}  // namespace UnitStatDataExtensions

namespace UnitStatExtensions {

void SetBaseValue(UnitStatsComponent& stats, const StatAttribute& attribute, double value) {
  // Creates the stat if the unit does not have it yet.
  stats.dict[attribute].baseValue = value;
}

double GetStatBaseValue(const UnitStatsComponent& stats, const StatAttribute& attribute) {
  auto found = stats.dict.find(attribute);
  return found != stats.dict.end() ? found->second.baseValue : 0.0;
}

double GetStatFinalValue(const UnitStatsComponent& stats, const StatAttribute& attribute,
                         const std::vector<std::string>* targets, std::optional<double> baseOverride) {
  auto found = stats.dict.find(attribute);
  // A missing stat gives 0 even when a base override is passed.
  return found != stats.dict.end() ? UnitStatDataExtensions::GetFinalValue(found->second, targets, baseOverride) : 0.0;
}

void AddBuff(UnitStatsComponent& stats, const StatAttribute& attribute, const UnitStatData_Buff& buff,
             const std::string& source) {
  UnitStatData& data = stats.dict[attribute];
  // Sources are unique per stat only, so one source may buff several stats, once each. A refused
  // insert throws before the totals are touched.
  if (!data.buffs.insert(source, buff))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + source);
  UnitStatDataExtensions::UpdateFinal(data);
}

void RemoveBuff(UnitStatsComponent& stats, const std::string& source) {
  // One source may have buffs on several stats, so the loop visits them all and recomputes only
  // those that lost one.
  for (auto& [attribute, data] : stats.dict)
    if (data.buffs.erase(source)) UnitStatDataExtensions::UpdateFinal(data);
}

bool HasBuff(const UnitStatsComponent& stats, const std::string& source) {
  for (const auto& [attribute, data] : stats.dict)
    if (data.buffs.contains(source)) return true;
  return false;
}

void UpdateStats(UnitStatsComponent& stats, const std::vector<StatTrait>& traits,
                 const std::vector<StatExtraBuff>& extras) {
  // A source repeated on one stat keeps its last buff instead of throwing as AddBuff does. Extras
  // come after traits, so an extra replaces a trait's buff of the same stat and source.
  OrderedMap<StatAttribute, OrderedMap<std::string, UnitStatData_Buff>> rebuilt;
  for (const auto& [function, source] : traits)
    rebuilt[function->GetStat()].insert_or_assign(source, function->CreateBuff());
  for (const StatExtraBuff& extra : extras) rebuilt[extra.attribute].insert_or_assign(extra.source, extra.buff);
  for (auto& [attribute, data] : stats.dict) {
    auto found = rebuilt.find(attribute);
    if (found != rebuilt.end())
      data.buffs = found->second;
    else
      data.buffs.clear();
    UnitStatDataExtensions::UpdateFinal(data);
  }
}

}  // namespace UnitStatExtensions
