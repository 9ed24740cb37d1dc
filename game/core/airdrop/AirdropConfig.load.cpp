/*
 * Works out the airdrop's dates from its configured start and duration, leaving both dates alone
 * when the start epoch is zero or less.
 */
#include "ecs/support/ConfigText.h"
#include "generated/game/core/airdrop/airdrop.ecs.h"

void LoadAirdropConfig(AirdropConfigComponent& component) {
  if (component.airdropStartEpoch <= 0) return;
  config_text::DeriveFromText(component.airdropStartEpoch, component.airdropStartDate);
  // Needs the start date filled in by the line above.
  component.airdropExpireDate = component.airdropStartDate.AddSeconds(static_cast<double>(component.airdropDuration));
}
