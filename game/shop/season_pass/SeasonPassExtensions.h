#pragma once

#include <string>

class ConfigEntity;
class MetaContext;
class MetaEntity;

// The season pass: an order fund that lives for one season, with bonuses
// for orders past the last level once stage 1 is bought.
namespace SeasonPassExtensions {

// The first configured season, in creation order, that runs now while the
// "SeasonPass" feature is unlocked; none otherwise.
const ConfigEntity* GetCurrentSeasonPass();

// Grants every reached, unclaimed cell of an unlocked stage and every bonus
// not granted yet, in one popup titled by the season's name. Records
// nothing: the season ends with it.
void ClaimRewards(MetaEntity& seasonPass);

// Grants the earned bonuses not granted yet and marks them granted.
void ClaimBonus(MetaContext& meta);

// What pays bonus `index`: "<season>_bonus_<index>".
std::string BonusSource(const std::string& seasonId, int index);

}  // namespace SeasonPassExtensions
