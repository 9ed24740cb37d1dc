#pragma once

#include <string>

class MetaContext;

// The player's unlocked meta features, a list in unlock order.
namespace MetaFeatureUnlockExtensions {

bool IsMetaFeatureUnlocked(const MetaContext& meta, const std::string& featureId);
// Appends the id (also when listed already), replaces the component so its
// listeners run, and tells the tutorial.
void UnlockMetaFeature(MetaContext& meta, const std::string& featureId);

}  // namespace MetaFeatureUnlockExtensions
