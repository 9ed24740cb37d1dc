/*
 * Turns the configured start epoch and duration into the airdrop's start and expiry dates,
 * refusing a sum that has no valid date.
 */
#include <stdexcept>
#include <string>

#include "ecs/support/ConfigText.h"
#include "generated/core/airdrop/airdrop.ecs.h"

void LoadAirdropConfig(AirdropConfigComponent& component) {
  // A zero or negative epoch leaves both dates untouched.
  if (component.airdropStartEpoch <= 0) return;
  config_text::DeriveFromText(component.airdropStartEpoch, component.airdropStartDate);
  // Whole seconds on whole seconds: checked, where a long duration would
  // overflow the ticks.
  int64_t expire = 0;
  // Stays empty on integer overflow and on a refused conversion alike, so one check covers both.
  std::optional<DateTime> date;
  if (!__builtin_add_overflow(component.airdropStartEpoch, component.airdropDuration, &expire))
    date = DateTime::FromWholeUnixSeconds(expire);
  if (!date)
    throw std::invalid_argument("airdropDuration: " + std::to_string(component.airdropDuration) +
                                " seconds after the start lie past the year 9999");
  component.airdropExpireDate = *date;
}
