/*
 * Runs the plinko dialogs for entering, running out of balls, undoing and finishing, together with
 * the game-state changes behind them. Popups fill cached texts and reward cells on appearing, and
 * paid buttons pass the purchase a callback that makes the change. AddExtraBall and Undo take the
 * contexts and report whether they did anything, and a popup hides itself only on success.
 * Claiming merely places a request in the game context. The entry popup also keeps a countdown and
 * registers on the fee currency's entity, which it must leave again.
 */
#include "screens/events/PlinkoPopups.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

// These explicit instantiations emit the template members for this property type here, where the
// full type is visible.
template class UIFrame<PlinkoUndoPopupProperties>;
template class UIPopup<PlinkoUndoPopupProperties>;

namespace PlinkoPopups {

// Gathers the rewards of every stage the total meets and, through `missing`, the smallest gap to a
// stage not met. With requirements 10, 25 and 50 and a total of 12, stage 0 pays out and the gaps
// are 13 and 38, so `missing` is 13. With no gap to measure, because all stages are met or there
// is no session or config, it is the largest double. `missing` may be null.
RewardHelper::RewardData ReachedRewards(Contexts& contexts, double* missing) {
  RewardHelper::RewardData reached;
  double left = std::numeric_limits<double>::max();
  const GameContext& game = contexts.game();
  const ConfigContext& config = contexts.config();
  if (!game.hasPlinkoMiniGame() || !config.hasPlinkoConfig()) {
    if (missing != nullptr) *missing = left;
    return reached;
  }
  const GameEntity* state = game.plinkoMiniGameEntity();
  const double total = state->hasPlinkoScore() ? state->plinkoScore().total : 0;
  // The seed comes from the running session and is the same for every stage; the entry popup
  // derives its own from the event entity instead.
  const int32_t seed = game.plinkoMiniGame().sessionData.seed;
  const auto& stages = config.plinkoConfig().progression;
  for (size_t i = 0; i < stages.size(); ++i) {
    if (total >= stages[i].requiredPoints)
      PlinkoExtensions::RunRewards(static_cast<int32_t>(i), seed, true, reached);
    else
      left = std::min(left, stages[i].requiredPoints - total);
  }
  if (missing != nullptr) *missing = left;
  return reached;
}

// Returns false and changes nothing without a session. Otherwise the ball and the purchase count
// go up in a single replace, so no listener sees one without the other: 2 balls and 1 purchase
// become 3 and 2.
bool AddExtraBall(Contexts& contexts) {
  GameContext& game = contexts.game();
  if (!game.hasPlinkoMiniGame()) return false;
  // A copy is edited and then put back with a replace, which is how the change reaches listeners
  // such as PlinkoPanel.
  PlinkoMiniGameComponent session = game.plinkoMiniGame();
  session.sessionData.extraBallPurchase += 1;
  game.ReplacePlinkoMiniGame(session.remainingBalls + 1, session.sessionData);
  return true;
}

// Takes back the last scored ball. With a total of 30, an undoable score of 12 and no balls left,
// the total becomes 18 and one ball returns. The undoable component is the permit for all this: it
// is checked first and removed last, so a second call returns false and cannot refund the same
// ball again.
bool Undo(Contexts& contexts, const std::function<void()>& onUndo) {
  GameContext& game = contexts.game();
  GameEntity* state = game.plinkoMiniGameEntity();
  if (state == nullptr || !state->hasPlinkoUndoableScore()) return false;
  // Called once the undo is certain but before anything changes, so the callback still finds the
  // old score and the undoable component in place.
  if (onUndo) onUndo();
  // Copied: replacing the components below would free what a reference sees.
  const PlinkoUndoableScoreComponent undo = state->plinkoUndoableScore();
  const double total = state->hasPlinkoScore() ? state->plinkoScore().total : 0;
  const double current = state->hasPlinkoScore() ? state->plinkoScore().current : 0;
  // Only the total drops; the current score is passed through because the replace sets both
  // values.
  state->ReplacePlinkoScore(total - undo.score, current);
  PlinkoMiniGameComponent session = game.plinkoMiniGame();
  session.sessionData.undoPurchase += 1;
  game.ReplacePlinkoMiniGame(session.remainingBalls + 1, session.sessionData);
  // Goes through the multipliers recorded with the ball and skips any index that has no sink
  // entity. A recorded 3 is restored as 3, while a recorded 0 becomes 1.
  for (const auto& [index, multiplier] : undo.sinkMultipliers)
    if (GameEntity* sink = ContextsExtensions::GetEntityWithPlinkoSink(game, index))
      // The sink that blocked this ball stays open until the next shuffle.
      sink->ReplacePlinkoSinkMultiplier(multiplier == 0 ? 1 : multiplier);
  state->RemovePlinkoUndoableScore();
  return true;
}

// Leaves a flagged entity as a request; no reward is granted in this call.
void Claim(Contexts& contexts) { contexts.game().CreateEntity()->isClaimPlinkoRewards(true); }

}  // namespace PlinkoPopups

namespace {

// Uses the same pattern as the score labels in PlinkoPanel, so a score reads alike in the HUD and
// the popups.
std::string FormatPoints(double points) { return NumberExtensions::FormatNumber(points, "0.##"); }

}  // namespace

// ---- event ----

const engine::FieldTable<PlinkoEventPopup>& PlinkoEventPopup::Fields() {
  using T = PlinkoEventPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property<const std::string&>("EntryCost", &T::EntryCost)
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("Enter", &T::Enter);
  return table;
}

PlinkoEventPopup::~PlinkoEventPopup() { StopListening(); }

void PlinkoEventPopup::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, PlinkoExtensions::kEventId);
  eventEntity_.Set(event);
  OnPropertyChanged("EventEntity");
  RewardHelper::RewardData preview;
  const ConfigContext& config = contexts.config();
  // The event is tested because the seed is taken from it, and the progression because an empty
  // one would make the last index -1.
  if (event != nullptr && config.hasPlinkoConfig() && !config.plinkoConfig().progression.empty()) {
    // The preview runs the last stage alone: five stages give index 4.
    const auto last = static_cast<int32_t>(config.plinkoConfig().progression.size()) - 1;
    PlinkoExtensions::RunRewards(last, PlinkoExtensions::SessionSeed(*event), true, preview);
  }
  // Set even when the preview is empty, which clears the cells of an earlier appearance.
  cells_.Set(preview.allRewards);
  OnPropertyChanged("Rewards");
  ConfigEntity* eventConfig = nullptr;
  std::string feeCurrency;
  // Cleared first, so a popup shown again without a fee config does not keep the old price.
  entryCost_.clear();
  if (ConfigManager::TryGetConfig(PlinkoExtensions::kEventId, eventConfig) && eventConfig->hasInGameEventConfig()) {
    feeCurrency = eventConfig->inGameEventConfig().entranceFeeCurrency;
    entryCost_ = UIHelper::FormatCurrency(feeCurrency, eventConfig->inGameEventConfig().entranceFeeAmount);
  }
  OnPropertyChanged("EntryCost");
  // Leaves the previous currency before joining one, since the fee's currency may have changed and
  // the same one must not be joined twice.
  StopListening();
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, feeCurrency)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  // Has to follow the setting of eventEntity_, which it reads; it fills the label now instead of
  // at the next change of second.
  RefreshTime();
}

void PlinkoEventPopup::OnBeforeDisappear() { StopListening(); }

// The currency entity is shared, unlike the listener entities the panels create, so only this
// popup's registration is removed and the entity stays. The destructor calls this too, as the
// entity can outlast the popup and would go on calling it.
void PlinkoEventPopup::StopListening() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
}

// Has three outcomes: no event clears the label, a live event formats the time left, and an event
// that is not live keeps the old text and skips the notification.
void PlinkoEventPopup::RefreshTime() {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) {
    remainingTime_.clear();
  } else if (event->hasInGameEventStatus() && event->hasLiveInGameEvent()) {
    const DateTime now = LevelRecord::UtcNow();
    // Kept so that Update can tell when the next whole second begins.
    lastDate_ = now;
    // One second more, so the label reaches 0 as the event ends, not before.
    const double left = event->liveInGameEvent().endDate.SecondsSince(now) + 1;
    // An end date 5 seconds past gives -5 + 1 = -4, which is raised to 0, so the countdown never
    // shows a negative time.
    remainingTime_ = TimeHelper::FormatTimeChars(std::max(left, 0.0), true, 2);
  } else {
    return;
  }
  OnPropertyChanged("RemainingTime");
}

void PlinkoEventPopup::Update() {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr || !event->hasInGameEventStatus() || !GameServices::IsInitialized()) return;
  const DateTime now = LevelRecord::UtcNow();
  // Integer division reduces both times to whole seconds. For a live event, 10.2 and 10.9 both
  // give 10 and nothing is rebuilt, while 11.0 gives 11 and the label is refreshed.
  if (now.ticks / DateTime::kTicksPerSecond != lastDate_.ticks / DateTime::kTicksPerSecond) RefreshTime();
}

// Enters at once when there is no fee, opens the shop when the player cannot pay, and otherwise
// asks for confirmation first.
void PlinkoEventPopup::Enter() {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  entities::EntityHandle<MetaEntity> handle = eventEntity_.Handle();
  // Holds a handle instead of the pointer, because a confirmation may come after the event entity
  // is gone. The test for an existing request keeps a repeated call from adding a second one.
  auto enter = [handle] {
    if (MetaEntity* entering = handle.Get(); entering != nullptr && !entering->hasEnterInGameEvent())
      entering->AddEnterInGameEvent(nullptr);
  };
  const auto fee = InGameEventExtensions::GetEntranceFee(*event);
  // A missing fee, an empty currency name and an amount of 0 or less all count as free entry.
  if (!fee || fee->first.empty() || fee->second <= 0) {
    enter();
    return;
  }
  // Short of the fee, the shop opens on diamonds, whatever the fee's currency.
  if (!CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), fee->first, fee->second)) {
    // Returns without entering, so a player who tops up in the shop has to choose Enter again.
    ShopExtensions::OpenShopPopupByCurrency(PlinkoPopups::kEnterSource, DiamondPurchase::kCurrency);
    return;
  }
  // The event framework takes the fee as it enters.
  ShopExtensions::ConfirmPurchase(
      [&fee](ShopConfirmationPopupProperties& confirmation) {
        confirmation.description = UIHelper::Translate("Play?");
        confirmation.costCurrency = fee->first;
        confirmation.costAmount = fee->second;
      },
      enter);
}

// ---- out of balls ----

const engine::FieldTable<PlinkoOutOfBallsPopup>& PlinkoOutOfBallsPopup::Fields() {
  using T = PlinkoOutOfBallsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property<const std::string&>("RequiredPoints", &T::RequiredPoints)
                                                 .Property<const std::string&>("ExtraBallCost", &T::ExtraBallCost)
                                                 .Method("Purchase", &T::Purchase)
                                                 .Method("Leave", &T::Leave);
  return table;
}

void PlinkoOutOfBallsPopup::OnBeforeAppear() {
  double missing = 0;
  // One call yields both the rewards and the missing points, so the two always describe the same
  // total.
  const RewardHelper::RewardData reached = PlinkoPopups::ReachedRewards(Contexts::sharedInstance(), &missing);
  requiredPoints_ = FormatPoints(missing);
  OnPropertyChanged("RequiredPoints");
  cells_.Set(reached.allRewards);
  OnPropertyChanged("Rewards");
  extraBallCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, PlinkoExtensions::GetExtraBallCost());
  OnPropertyChanged("ExtraBallCost");
}

void PlinkoOutOfBallsPopup::Purchase() {
  DiamondPurchase::Row row;
  // The price is asked for again at the press, not taken from the text cached when the popup
  // appeared.
  row.price = PlinkoExtensions::GetExtraBallCost();
  row.shopSource = PlinkoPopups::kExtraBallSource;
  row.descriptionTerm = "+1";
  row.spend = CurrencyEventData{PlinkoExtensions::kCurrencySource, "extra_ball"};
  DiamondPurchase::Options options;
  options.nameTerm = "UI/plinko/buy_balls";
  DiamondPurchase::Buy(
      row,
      [] {
        // Hides the popup only if a ball was really added; without a session it stays open.
        if (PlinkoPopups::AddExtraBall(Contexts::sharedInstance())) UIViews::Popup::PlinkoOutOfBalls.Hide();
      },
      options);
}

// Leaving places the same claim request as the completion popup, so giving up on more balls still
// asks for the stages reached.
void PlinkoOutOfBallsPopup::Leave() { PlinkoPopups::Claim(Contexts::sharedInstance()); }

// ---- undo ----

const engine::FieldTable<PlinkoUndoPopup>& PlinkoUndoPopup::Fields() {
  using T = PlinkoUndoPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<PlinkoUndoPopupProperties>::Fields())
                                                 .Property<const std::string&>("Points", &T::Points)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property("IsSkelly", &T::IsSkelly)
                                                 .Method("Undo", &T::Undo);
  return table;
}

void PlinkoUndoPopup::OnBeforeAppear() {
  const GameEntity* state = Contexts::sharedInstance().game().plinkoMiniGameEntity();
  // With nothing to undo the score falls back to 0, so the popup can appear without an undoable
  // ball.
  const double score = state != nullptr && state->hasPlinkoUndoableScore() ? state->plinkoUndoableScore().score : 0;
  points_ = FormatPoints(score);
  OnPropertyChanged("Points");
  cost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, PlinkoExtensions::GetUndoCost());
  OnPropertyChanged("Cost");
  // True for a ball that scored exactly 0, and also for the fallback 0 used when nothing can be
  // undone.
  isSkelly_ = score == 0;
  OnPropertyChanged("IsSkelly");
}

void PlinkoUndoPopup::Undo() {
  const GameEntity* state = Contexts::sharedInstance().game().plinkoMiniGameEntity();
  // Already taken back: nothing to buy.
  if (state == nullptr || !state->hasPlinkoUndoableScore()) return;
  DiamondPurchase::Row row;
  row.price = PlinkoExtensions::GetUndoCost();
  row.shopSource = PlinkoPopups::kUndoSource;
  row.descriptionTerm = "UI/plinko/undo_last";
  row.spend = CurrencyEventData{PlinkoExtensions::kCurrencySource, "undo"};
  // Copied out of the properties now, so the purchase callback needs neither the popup nor its
  // properties later. It may be empty; PlinkoPopups::Undo tests it before the call.
  std::function<void()> onUndo = properties ? properties->onUndo : nullptr;
  DiamondPurchase::Options options;
  // Reads the live state whenever it is called instead of reusing the check above, since the
  // undoable score can disappear between the press and the purchase.
  options.available = [] {
    const GameEntity* now = Contexts::sharedInstance().game().plinkoMiniGameEntity();
    return now != nullptr && now->hasPlinkoUndoableScore();
  };
  DiamondPurchase::Buy(
      row,
      [onUndo] {
        // PlinkoPopups::Undo makes its own check as well, and the popup closes only when it
        // reports that the ball was taken back.
        if (PlinkoPopups::Undo(Contexts::sharedInstance(), onUndo)) UIViews::Popup::PlinkoUndo.Hide();
      },
      options);
}

// ---- completed ----

const engine::FieldTable<PlinkoCompletedPopup>& PlinkoCompletedPopup::Fields() {
  using T = PlinkoCompletedPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Property("Rewards", &T::Rewards).Method("Leave", &T::Leave);
  return table;
}

void PlinkoCompletedPopup::OnBeforeAppear() {
  // Passes null because this popup shows only rewards and has no use for the gap to a further
  // stage.
  cells_.Set(PlinkoPopups::ReachedRewards(Contexts::sharedInstance(), nullptr).allRewards);
  OnPropertyChanged("Rewards");
}

void PlinkoCompletedPopup::Leave() { PlinkoPopups::Claim(Contexts::sharedInstance()); }
