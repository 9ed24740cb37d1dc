/*
 * Shows one reward stage of the plinko session to binders. Initialising it works out the required
 * score and previews the stage's seeded rewards without granting them, then compares the session's
 * total with the requirement. A listener entity of its own brings later score changes, which
 * refresh only the passed flag. Destroy has to run before the object goes away, because that
 * entity holds a plain pointer to it.
 */
#include "game/events/plinko/PlinkoRewardStageViewModel.h"

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "ui/utils/NumberExtensions.h"

const engine::FieldTable<PlinkoRewardStageViewModel>& PlinkoRewardStageViewModel::Fields() {
  using T = PlinkoRewardStageViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("RequiredScore", &T::RequiredScore)
                                                 .Property("Index", &T::Index)
                                                 .Property("Rewards", &T::RewardCells)
                                                 .Property("IsPassed", &T::IsPassed)
                                                 .Property("IsFirstStage", &T::IsFirstStage);
  return table;
}

void PlinkoRewardStageViewModel::Initialize(const BindingValue& arg) {
  Contexts& contexts = Contexts::sharedInstance();
  // Made only once, so giving the same view model another stage does not register it twice and
  // double each notification.
  if (!listener_) {
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnyPlinkoScoreListener(static_cast<IAnyPlinkoScoreListener*>(this));
    listener_ = entities::EntityHandle<GameEntity>(listener);
  }
  const int32_t* stage = arg.get<int32_t>();
  // Without a stage index the earlier values stay, but the listener above is already in place.
  if (stage == nullptr) return;
  index_ = *stage;
  const ConfigContext& config = contexts.config();
  // The index comes from the binding, so it is checked against the list before use; an unknown
  // stage requires 0 points.
  const bool known = config.hasPlinkoConfig() && index_ >= 0 &&
                     index_ < static_cast<int32_t>(config.plinkoConfig().progression.size());
  requiredPoints_ = known ? config.plinkoConfig().progression[static_cast<size_t>(index_)].requiredPoints : 0;
  requiredScore_ = NumberExtensions::FormatNumber(requiredPoints_);
  OnPropertyChanged("RequiredScore");
  OnPropertyChanged("Index");
  RewardHelper::RewardData preview;
  // Sandbox mode with the session's seed shows the very draw that a claim pays out later.
  PlinkoExtensions::RunRewards(index_, PlinkoExtensions::CurrentSeed(contexts), true, preview);
  rewards_ = preview.allRewards;
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  const GameContext& game = contexts.game();
  // Score events report changes only, so the current total is fetched here; without a session it
  // counts as 0.
  RefreshPassed(game.hasPlinkoMiniGame() && game.plinkoMiniGameEntity()->hasPlinkoScore()
                    ? game.plinkoMiniGameEntity()->plinkoScore().total
                    : 0);
  OnPropertyChanged("IsFirstStage");
}

void PlinkoRewardStageViewModel::Destroy() {
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  // Clearing the handle lets a later Initialize create a new listener.
  listener_.Reset();
}

void PlinkoRewardStageViewModel::OnAnyPlinkoScore(GameEntity*, double total, double) { RefreshPassed(total); }

void PlinkoRewardStageViewModel::RefreshPassed(double total) {
  // Reaching the requirement exactly is enough: 500 points pass a stage of 500.
  isPassed_ = total >= requiredPoints_;
  OnPropertyChanged("IsPassed");
}
