/*
 * Stores unlocked feature ids in a component of the meta context and announces each unlock. An
 * unlock takes the list out, appends to it and puts it back through the context, which is what
 * triggers the component's listeners.
 */
#include "core/unlocks/MetaFeatureUnlockExtensions.h"

#include <algorithm>

#include "core/tutorial/TutorialEvents.h"
#include "framework/utils/Dbg.h"
#include "generated/MetaContext.h"
#include "generated/core/unlocks/unlocks.ecs.h"

namespace MetaFeatureUnlockExtensions {

bool IsMetaFeatureUnlocked(const MetaContext& meta, const std::string& featureId) {
  // Without the component, nothing counts as unlocked.
  if (!meta.hasMetaFeatureUnlock()) return false;
  const auto& list = meta.metaFeatureUnlock().unlockedFeatures;
  return std::find(list.begin(), list.end(), featureId) != list.end();
}

void UnlockMetaFeature(MetaContext& meta, const std::string& featureId) {
  std::vector<std::string> list;
  if (meta.hasMetaFeatureUnlock()) {
    list = std::move(meta.metaFeatureUnlock().unlockedFeatures);
  } else {
    Dbg::LogWarning("The player's data has no MetaFeatureUnlock; it is made to unlock " + featureId);
  }
  list.push_back(featureId);
  if (meta.hasMetaFeatureUnlock())
    meta.ReplaceMetaFeatureUnlock(std::move(list));
  else
    meta.SetMetaFeatureUnlock(std::move(list));
  // Sent last, so a tutorial listener that queries the feature already finds it unlocked.
  TutorialEvents::FeatureUnlocked.SendEvent(FeatureUnlockedTutorialEventData{featureId});
}

}  // namespace MetaFeatureUnlockExtensions
