#pragma once

#include <cstdint>
#include <string>

class MetaContext;
class MetaEntity;

// A bought pass: a one-time reward, one daily reward per 24 hours since the
// last daily claim, and ad-free play until it expires.
namespace IslandPassExtensions {

// The pass `id` as bought now, from its configuration; none without one.
MetaEntity* CreatePass(MetaContext& meta, const std::string& id);

// How many daily rewards are due in all, counted up to an hour before the
// expiry once the pass has expired.
int32_t GetCurrentDailyRewardIndex(const MetaEntity& pass);

bool HasClaimableReward(const MetaEntity& pass);

// Replaces the pass component with its own values.
void AnnouncePass(MetaEntity& pass);

}  // namespace IslandPassExtensions
