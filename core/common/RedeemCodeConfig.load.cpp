/*
 * Splits the configured redeem codes into a list of codes and a lookup of their parsed rewards.
 */
#include <string>

#include "ecs/support/ConfigText.h"
#include "generated/core/common/common.ecs.h"

void LoadRedeemCodeConfig(RedeemCodeConfigComponent& component) {
  // Cleared first so that loading again does not repeat codes.
  component.redeemCodeList.clear();
  component.redeemCodeRewardPoolDict.clear();
  for (const auto& [code, text] : component.redeemCodeRewardPool) {
    component.redeemCodeList.push_back(code);
    // A dash leaves the code listed but without rewards.
    if (config_text::IsDash(text)) continue;
    std::vector<config_text::Function> functions;
    config_text::DeriveFromText(text, functions);
    component.redeemCodeRewardPoolDict.insert(code, std::move(functions));
  }
}
