#pragma once

class IUnitStatsEntity;

// The hero's stat rebuild, which reads every feature that buffs the hero;
// the stat arithmetic itself is the core's (core/stats/).
namespace UnitStatExtensions {

// Rebuild the hero's buffs from its upgrades, equipment, effects and
// boosters, then replace the component so its listeners run.
void ApplyStats(IUnitStatsEntity& entity);
void ApplyDungeonStats(IUnitStatsEntity& entity);

}  // namespace UnitStatExtensions
