#pragma once

#include <cstdint>

class MetaEntity;

// What the funds' tracks offer the player.
namespace FundExtensions {

// Whether a reached level of the fund has a reward not claimed yet, with its
// stage and level. No fund track pays out yet, so none has.
bool HasUnclaimedReward(const MetaEntity& fund, int32_t& stage, int32_t& level);

}  // namespace FundExtensions
