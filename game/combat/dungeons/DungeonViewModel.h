#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class MetaContext;

// What the dungeon panel and the start popup show of the next dungeon level,
// and the command that enters it.
class DungeonViewModel final : public ViewModelBase,
                               public IDungeonTicketListener,
                               public ICurrencyListener,
                               public IAnyMetaFeatureUnlockListener {
  ENGINE_REFLECT(DungeonViewModel)
 public:
  static constexpr const char* kTicket = "dungeon_ticket";
  static constexpr const char* kDiamond = "diamond";
  static constexpr const char* kStartSource = "dungeon_start";
  static constexpr const char* kPowerUpSource = "dungeon_powerup";

  using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;

  using ViewModelBase::Initialize;
  // An int argument names the level shown; anything else shows the next one.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;

  int32_t Level() const { return level_; }
  const std::string& WorldId() const { return worldId_; }
  const std::vector<Reward>& Rewards() const { return rewards_; }
  // The same rewards as the cells of a reward list.
  std::vector<RewardValue*> RewardCells() const { return rewardCells_.Values(); }
  bool HasFree() const { return hasFree_; }
  const std::string& NextFree() const { return nextFree_; }
  const std::string& EnteranceFee() const { return enteranceFee_; }
  bool CanEnter() const { return canEnter_; }
  bool IsUnlocked() const { return isUnlocked_; }
  int32_t UnlockLevel() const { return unlockLevel_; }

  void OpenPopup();
  // Checks everything first: no state change under way, a configured level,
  // a free or owned ticket (else the ticket shop), diamonds for every chosen
  // power-up not held (else the diamond shop). Only then pays the ticket and
  // the power-ups and starts the level; a refused start pays nothing.
  // Returns whether the level starts.
  bool EnterDungeon(const std::vector<std::string>& powerUps);
  // The diamonds the chosen power-ups not held cost together.
  // The next level with no power-ups, for a start without a choice.
  void Enter() { EnterDungeon({}); }
  static double PowerUpDiamonds(MetaContext& meta, const std::vector<std::string>& powerUps);

  void OnDungeonTicket(MetaEntity* entity, DateTime nextDate, bool hasFree) override;
  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnAnyMetaFeatureUnlock(MetaEntity* entity, const std::vector<std::string>& unlockedFeatures) override;

 private:
  void RefreshStatus();
  void RefreshNextFree();
  void RefreshUnlocked();

  int32_t level_ = 0;
  std::string worldId_;
  std::vector<Reward> rewards_;
  RewardValues rewardCells_;
  bool hasFree_ = false;
  std::string nextFree_;
  std::string enteranceFee_;
  bool canEnter_ = false;
  bool isUnlocked_ = false;
  int32_t unlockLevel_ = 0;
  DateTime nextDate_;
  entities::EntityHandle<MetaEntity> ticketCurrency_;
  entities::EntityHandle<MetaEntity> progression_;
  entities::EntityHandle<MetaEntity> unlockListener_;
};
