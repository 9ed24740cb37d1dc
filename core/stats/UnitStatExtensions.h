#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/stats/StatAttribute.h"
#include "generated/core/stats/stats.ecs.h"

class ModifyStatVelkScriptFunction;
struct UnitStatsComponent;

// One stat's value: its base, every additive buff, then every multiplier.
// Untargeted buffs apply to every query, targeted ones only to queries that
// name their target.
namespace UnitStatDataExtensions {

inline constexpr const char* kDefaultTarget = "Default";

// Rebuilds the sums and products by target from the buffs.
void UpdateFinal(UnitStatData& data);
double GetFinalValue(const UnitStatData& data, const std::vector<std::string>* targets = nullptr,
                     std::optional<double> baseOverride = std::nullopt);

}  // namespace UnitStatDataExtensions

// A buff from a configured trait, under its source.
using StatTrait = std::pair<std::shared_ptr<const ModifyStatVelkScriptFunction>, std::string>;
// A buff of an attribute, under its source.
struct StatExtraBuff {
  StatAttribute attribute;
  UnitStatData_Buff buff;
  std::string source;
};

// Every read and change of a unit's stats.
namespace UnitStatExtensions {

void SetBaseValue(UnitStatsComponent& stats, const StatAttribute& attribute, double value);
// Both read 0 for a stat the unit does not have.
double GetStatBaseValue(const UnitStatsComponent& stats, const StatAttribute& attribute);
double GetStatFinalValue(const UnitStatsComponent& stats, const StatAttribute& attribute,
                         const std::vector<std::string>* targets = nullptr,
                         std::optional<double> baseOverride = std::nullopt);
// The source must be new on that stat (std::invalid_argument otherwise).
void AddBuff(UnitStatsComponent& stats, const StatAttribute& attribute, const UnitStatData_Buff& buff,
             const std::string& source);
void RemoveBuff(UnitStatsComponent& stats, const std::string& source);
bool HasBuff(const UnitStatsComponent& stats, const std::string& source);
// Replaces every stat's buffs by those given; buffs of stats the unit does
// not have are dropped.
void UpdateStats(UnitStatsComponent& stats, const std::vector<StatTrait>& traits,
                 const std::vector<StatExtraBuff>& extras);

}  // namespace UnitStatExtensions
