/*
 * Looks the configured id up among the meta features on each check and passes on that feature's
 * own answer. An unknown id throws rather than counting as locked.
 */
#include "game/combat/item_effects/IsMetaFeatureUnlockedVSF.h"

#include <stdexcept>

#include "core/unlocks/MetaFeatures.h"
#include "framework/script/ScriptFields.h"

bool IsMetaFeatureUnlockedVSF::IsConditionMet(FunctionData* data) const {
  const std::string featureId = id.GetValue(data);
  const auto& features = MetaFeatures::Features();
  auto found = features.find(featureId);
  if (found == features.end()) throw std::out_of_range("IsMetaFeatureUnlocked: no meta feature " + featureId);
  return found->second->IsUnlocked();
}

void IsMetaFeatureUnlockedVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }
