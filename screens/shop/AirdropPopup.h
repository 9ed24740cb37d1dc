#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

namespace engine {
class GameObject;
}

// The packs of the running airdrop, each with a preview of its goods, and a
// countdown to the occurrence's end. It closes when the occurrence ends or
// the event expires, and hides while another popup covers it.
class AirdropPopup final : public UIPopup<>, public IAnyAirdropTimerListener {
  ENGINE_REFLECT(AirdropPopup)
  // One pack's preview: its product and what its content would give.
  struct airdropBundle {
    std::string productId;
    std::vector<std::pair<std::string, RewardEntry>> rewards;
  };

  std::vector<engine::Ref<engine::GameObject>> airdropBundles;

  ~AirdropPopup() override;

  const std::string& RemainingTime() const { return remainingTime_; }
  const std::string& DebugText() const { return debugText_; }
  bool EnableDebugText() const { return false; }

  void UpdatePackItems();
  // Seeded with the pack's index, so a pack previews the same goods each time.
  airdropBundle GetRewards(int32_t packIndex) const;
  void UpdateRemainingTime();

  void OnAnyAirdropTimer(MetaEntity*, AirdropState, AirdropState currentState, const std::optional<DateTime>&,
                         const std::optional<DateTime>&, int32_t,
                         const std::optional<OrderedMap<int32_t, AirdropRewardCounter>>&) override;

 protected:
  void OnInitialized() override;
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void OnFocus() override;
  void OnFocusLost() override;
  void Update() override;

 private:
  void Listen();

  entities::EntityHandle<MetaEntity> metaListener_;
  std::vector<std::string> bundleIdList_;
  // The goods each pack lists; the packs' lists point into them.
  std::vector<std::vector<std::unique_ptr<RewardValue>>> packRewards_;
  std::string remainingTime_;
  std::string debugText_;
  DateTime lastDate_;
};
