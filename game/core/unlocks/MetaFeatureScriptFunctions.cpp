/*
 * Script functions that connect scripts to the meta features: one unlocks a feature, one tests it
 * and one makes a trigger entity for it. Each evaluates its id property with the call data when it
 * runs.
 */
#include "game/core/unlocks/MetaFeatureScriptFunctions.h"

#include <stdexcept>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/core/unlocks/MetaFeatureUnlockExtensions.h"
#include "game/core/unlocks/MetaFeatures.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/unlocks/unlocks.ecs.h"

ScriptValue UnlockMetaFeatureVSF::Execute(FunctionData* data) const {
  const std::string featureId = feature.GetValue(data);
  MetaFeatureUnlockExtensions::UnlockMetaFeature(Contexts::sharedInstance().meta(), featureId);
  if (data != nullptr) data->returnData.Set("feature", featureId);
  return ScriptValue();
}

void UnlockMetaFeatureVSF::DescribeFields(ScriptFields& fields) { fields.Add("feature", feature); }

bool IsMetaFeatureUnlockedVSF::IsConditionMet(FunctionData* data) const {
  const std::string featureId = id.GetValue(data);
  const auto& features = MetaFeatures::Features();
  auto found = features.find(featureId);
  // An unknown id throws instead of reading as locked, so a misspelt id shows up rather than
  // leaving its condition false for ever.
  if (found == features.end()) throw std::out_of_range("IsMetaFeatureUnlocked: no meta feature " + featureId);
  return found->second->IsUnlocked();
}

void IsMetaFeatureUnlockedVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }

MetaEntity* OnFeatureUnlockTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  // The id is worked out once, here, and stored on the trigger as plain text.
  trigger->AddOnFeatureUnlockTrigger(id.GetValue(data));
  return trigger;
}

void OnFeatureUnlockTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }
