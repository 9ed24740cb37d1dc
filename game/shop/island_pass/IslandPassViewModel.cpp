/*
 * Keeps the values of a pass screen up to date for data binding. Pass events lead to UpdateState,
 * which recomputes the flags and the daily reward, while the countdown text is also polled from
 * Update. Rewards are found by running the configured scripts in sandbox mode. A claim only flags
 * the pass entity; ClaimIslandPassRewardSystem does the paying, and its announcement comes back as
 * an event.
 */
#include "game/shop/island_pass/IslandPassViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/utils/TimeHelper.h"

namespace {

// Returns a pointer into the configuration entity, or null when the id is unknown or belongs to
// something other than a pass.
const IslandPassConfigComponent* Config(const std::string& id) {
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(id, config) && config->hasIslandPassConfig() ? &config->islandPassConfig()
                                                                                  : nullptr;
}

// The first reward a sandboxed run of `script`, `times` over, adds up to.
void Preview(const std::shared_ptr<AbstractVelkScriptFunction>& script, int times, const std::string& source,
             RewardValue& into) {
  // Cleared first, so a missing script or one without rewards does not leave an earlier result on
  // show.
  into.reward = {};
  if (!script) return;
  FunctionData data;
  // Sandbox mode tells scripts to grant nothing, as UnlockIslandPassVSF does by returning early.
  data.isSandbox = true;
  data.source = source;
  for (int i = 0; i < times; ++i) script->Execute(&data);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&data);
  if (!rewards.allRewards.empty()) into.reward = rewards.allRewards.front();
}

}  // namespace

const engine::FieldTable<IslandPassViewModel>& IslandPassViewModel::Fields() {
  using T = IslandPassViewModel;
  // Built once, on the first call. The names are those passed to OnPropertyChanged, so a rename
  // must be made in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("passId", &T::passId)
          .Property("PassActive", &T::PassActive)
          .Property("PurchaseReward", &T::PurchaseReward)
          .Property("DailyReward", &T::DailyReward)
          .Property("CanClaimReward", &T::CanClaimReward)
          .Property<const std::string&>("RemainingTimeToExpire", &T::RemainingTimeToExpire)
          .Method("ClaimRewards", &T::ClaimRewards);
  return table;
}

IslandPassViewModel::~IslandPassViewModel() { Destroy(); }

void IslandPassViewModel::Initialize(const BindingValue&) {
  // Initialize may run again; without this the earlier listener entity would stay registered.
  Destroy();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The listeners sit on an entity of their own because the pass may not exist yet and may be
  // destroyed while the screen is open.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyIslandPassListener(static_cast<IAnyIslandPassListener*>(this));
  listener->AddAnyIslandPassRemovedListener(static_cast<IAnyIslandPassRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  // Events tell only of later changes, so a pass that already runs is looked up here.
  if (MetaEntity* pass = ContextsExtensions::GetEntityWithUniqueId(meta, passId))
    pass_ = entities::EntityHandle<MetaEntity>(pass);
  UpdateState();
  // The purchase reward does not depend on the days due, so it is worked out once here and not in
  // UpdateState.
  if (const IslandPassConfigComponent* config = Config(passId))
    Preview(config->purchaseReward, 1, passId, *purchaseReward_);
  OnPropertyChanged("PurchaseReward");
  UpdateTime();
}

void IslandPassViewModel::Destroy() {
  // The listener entity holds raw pointers to this object and must go before it does. Resetting
  // the handles makes a second call harmless, which matters as the destructor calls this too.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  pass_.Reset();
}

void IslandPassViewModel::Update() {
  // The countdown is refreshed every 60th frame, about once a second at 60 frames per second.
  if (engine::GetTime().frameCount % 60 == 0) UpdateTime();
}

void IslandPassViewModel::ClaimRewards() {
  MetaEntity* pass = pass_.Get();
  // A request still waiting is not raised again.
  if (pass != nullptr && !pass->isClaimIslandPassReward()) pass->isClaimIslandPassReward(true);
}

void IslandPassViewModel::OnAnyIslandPass(MetaEntity* entity, bool, int32_t, DateTime, DateTime) {
  // This listener hears of every pass, so those with another id are dropped.
  if (entity == nullptr || !entity->hasUniqueId() || entity->uniqueId().id != passId) return;
  // The pass may have been created after Initialize, so the handle is taken anew.
  pass_ = entities::EntityHandle<MetaEntity>(entity);
  UpdateState();
  UpdateTime();
}

void IslandPassViewModel::OnAnyIslandPassRemoved(MetaEntity*) {
  // The event may concern another pass; the handle is given up only when no entity with this id is
  // left.
  if (ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), passId) != nullptr) return;
  pass_.Reset();
  UpdateState();
}

void IslandPassViewModel::UpdateState() {
  const IslandPassConfigComponent* config = Config(passId);
  const MetaEntity* pass = pass_.Get();
  // At least one day is previewed, so the screen shows a daily reward even with none due. Claimed
  // 2 and due 5 previews three days; claimed 2 and due 2 gives 0, raised to 1.
  int days = 1;
  if (pass != nullptr && pass->hasIslandPass())
    days = std::max(
        1, IslandPassExtensions::GetCurrentDailyRewardIndex(*pass) - pass->islandPass().lastClaimedDailyRewardIndex);
  if (config != nullptr) Preview(config->dailyReward, days, passId, *dailyReward_);
  passActive_ = pass != nullptr;
  canClaimReward_ = pass != nullptr && IslandPassExtensions::HasClaimableReward(*pass);
  OnPropertyChanged("PassActive");
  OnPropertyChanged("DailyReward");
  OnPropertyChanged("CanClaimReward");
}

void IslandPassViewModel::UpdateTime() {
  const MetaEntity* pass = pass_.Get();
  if (pass == nullptr || !pass->hasIslandPass()) return;
  // An expired pass that still has rewards is kept, so the difference can be negative and is held
  // at zero.
  const double seconds = std::max(0.0, pass->islandPass().expireDate.SecondsSince(ShopExtensions::UtcNow()));
  std::string text = TimeHelper::FormatTimeChars(seconds, true, 2);
  // Bound views are told only when the visible text differs.
  if (text == remaining_) return;
  remaining_ = std::move(text);
  OnPropertyChanged("RemainingTimeToExpire");
}
