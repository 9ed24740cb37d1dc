#include "game/shop/funds/FundExtensions.h"

namespace FundExtensions {

bool HasUnclaimedReward(const MetaEntity&, int32_t& stage, int32_t& level) {
  stage = -1;
  level = -1;
  return false;
}

}  // namespace FundExtensions
