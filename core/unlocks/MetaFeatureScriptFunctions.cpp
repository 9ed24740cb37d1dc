/*
 * Lets a script unlock a meta feature: the id is evaluated once and used for both the unlock and
 * the record.
 */
#include "core/unlocks/MetaFeatureScriptFunctions.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/MetaContext.h"

ScriptValue UnlockMetaFeatureVSF::Execute(FunctionData* data) const {
  const std::string featureId = feature.GetValue(data);
  MetaFeatureUnlockExtensions::UnlockMetaFeature(Contexts::sharedInstance().meta(), featureId);
  // Recorded after the unlock, so FeatureUnlocked listeners run before the entry exists.
  if (data != nullptr) data->returnData.Set("feature", featureId);
  return ScriptValue();
}

void UnlockMetaFeatureVSF::DescribeFields(ScriptFields& fields) { fields.Add("feature", feature); }
