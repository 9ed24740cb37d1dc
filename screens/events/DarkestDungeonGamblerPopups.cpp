/*
 * Drives two dungeon popups that sell for diamonds: a gambler, whose paid spin lands on one of the
 * cells still open, and a trader with three goods. The state lives in components on game entities.
 * The popups read it, and once a purchase goes through they write a changed copy back with a
 * Replace call. For the gambler, a purchase starts a coroutine that lights cells in turn, marks
 * the winner, and adds the prize to the hero's collected rewards. The trader popup listens to its
 * entity and updates its sold marks from there.
 */
#include "screens/events/DarkestDungeonGamblerPopups.h"

#include <algorithm>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/lists/ListController.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Graphic.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

namespace DDX = DarkestDungeonExtensions;

// The spin looks for open cells at list positions 0 to 2.
constexpr int32_t kCells = 3;
// Full rounds over the open cells before the light comes to the target.
constexpr int32_t kLaps = 7;
constexpr float kFastDelay = 0.06f;
constexpr float kSlowDown = 0.34f;
constexpr float kSlowFrom = 0.6f;

// Looked up afresh on each call and null when there is no gambler, so callers check it first.
GameEntity* Gambler() { return Contexts::sharedInstance().game().darkestDungeonGamblerEntity(); }

}  // namespace

// ---- cell ----

const engine::FieldTable<DarkestDungeonGamblerRewardController>& DarkestDungeonGamblerRewardController::Fields() {
  using T = DarkestDungeonGamblerRewardController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("rewardViewModel", &T::rewardViewModel)
                                                 .Field("indicator", &T::indicator)
                                                 .Field("pickedSceneObject", &T::pickedSceneObject);
  return table;
}

void DarkestDungeonGamblerRewardController::Init(const DarkestDungeonGamblerComponent_Reward& entry) {
  // A doubled prize shows what it pays: both of its runs.
  FunctionData record;
  // The rewards are run into a local record just to read what they would pay. The record is set up
  // before RunRewards gets it.
  record.isSandbox = true;
  record.source = DDX::kSource;
  const DarkestDungeonHeroComponent_CollectedReward prize{entry.poolIndex, entry.seed, entry.poolType};
  DDX::RunRewards(entry.isDouble ? std::vector{prize, prize} : std::vector{prize}, record);
  RewardHelper::RewardData preview;
  RewardHelper::GetRewardData(&record, preview);
  // The cell has room for one reward, so only the first of the preview is shown. An empty preview
  // leaves the view model as it was.
  if (rewardViewModel && !preview.allRewards.empty()) rewardViewModel->Initialize(preview.allRewards.front());
  if (pickedSceneObject) pickedSceneObject->SetActive(false);
  animating_ = false;
  SetIndicator(false, 0);
}

void DarkestDungeonGamblerRewardController::PickReward() {
  // Stops a fade still under way, or the next Update would switch the indicator back on.
  animating_ = false;
  SetIndicator(false, 0);
  if (pickedSceneObject) pickedSceneObject->SetActive(true);
}

void DarkestDungeonGamblerRewardController::Animate(float duration, float delay) {
  // The indicator is fully lit at once. It holds that through the delay and then fades out over
  // the duration.
  SetIndicator(true, 1);
  animating_ = true;
  delayLeft_ = delay;
  fadeDuration_ = duration;
  fadeLeft_ = duration;
}

void DarkestDungeonGamblerRewardController::Update() {
  if (!animating_) return;
  float delta = gameObject()->engine().time().deltaTime;
  if (delayLeft_ > 0) {
    // What the delay doesn't use of a frame goes to the fade. With a delay of 0.06, a fade of 0.16
    // and a frame of 0.1, the delay takes 0.06, the fade loses 0.04, and the alpha becomes 0.12 /
    // 0.16 = 0.75.
    const float used = std::min(delayLeft_, delta);
    delayLeft_ -= used;
    delta -= used;
    if (delayLeft_ > 0) return;
  }
  fadeLeft_ -= delta;
  // A duration of 0 ends here in the same frame in which the delay runs out, so the cell goes dark
  // without a fade.
  if (fadeLeft_ <= 0) {
    animating_ = false;
    SetIndicator(false, 0);
    return;
  }
  SetIndicator(true, fadeDuration_ > 0 ? fadeLeft_ / fadeDuration_ : 0);
}

void DarkestDungeonGamblerRewardController::SetIndicator(bool visible, float alpha) {
  if (!indicator) return;
  indicator->SetFadeAlpha(alpha);
  indicator->gameObject()->SetActive(visible);
}

bool DarkestDungeonGamblerRewardController::IsPicked() const {
  // No separate flag is kept: the active state of the scene object is the record of the pick.
  return pickedSceneObject && pickedSceneObject->activeSelf();
}

bool DarkestDungeonGamblerRewardController::IsLit() const { return indicator && indicator->gameObject()->activeSelf(); }

void DarkestDungeonGamblerRewardController::Destroy() {
  animating_ = false;
  if (rewardViewModel) rewardViewModel->Destroy();
}

// ---- gambler ----

const engine::FieldTable<DarkestDungeonGamblerPopup>& DarkestDungeonGamblerPopup::Fields() {
  using T = DarkestDungeonGamblerPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property("CanPick", &T::CanPick)
                                                 .Method("PickReward", &T::PickReward);
  return table;
}

std::vector<int32_t> DarkestDungeonGamblerPopup::PickedIndices() const {
  const GameEntity* gambler = Gambler();
  // Returns a copy, so the caller's list doesn't change when the component is replaced.
  return gambler != nullptr ? gambler->darkestDungeonGambler().pickedIndices : std::vector<int32_t>{};
}

bool DarkestDungeonGamblerPopup::CanPick() const {
  const GameEntity* gambler = Gambler();
  if (gambler == nullptr) return false;
  const auto& state = gambler->darkestDungeonGambler();
  // There is one cost per spin, so the number of costs limits the picks: with three costs, a
  // fourth spin is refused.
  return state.pickedIndices.size() < state.costs.size();
}

void DarkestDungeonGamblerPopup::OnBeforeAppear() {
  if (listController) {
    listController->ClearList();
    if (const GameEntity* gambler = Gambler()) {
      // Each entry is captured by value, so the callback doesn't depend on the component's own
      // storage.
      for (const auto& entry : gambler->darkestDungeonGambler().rewards)
        listController->AddElement()
            .OnCreate<DarkestDungeonGamblerRewardController>([entry](DarkestDungeonGamblerRewardController* cell) {
              if (cell != nullptr) cell->Init(entry);
            })
            .OnDestroy([](engine::GameObject* object) {
              if (auto* cell =
                      object != nullptr ? object->GetComponent<DarkestDungeonGamblerRewardController>() : nullptr)
                cell->Destroy();
            });
      // Comes after the cells are added, because Cell returns null for an index beyond the list's
      // length.
      for (int32_t index : gambler->darkestDungeonGambler().pickedIndices)
        if (DarkestDungeonGamblerRewardController* cell = Cell(index)) cell->PickReward();
    }
  }
  RefreshCost();
}

void DarkestDungeonGamblerPopup::OnAfterDisappear() {
  // SpinSequence releases the input at its end; this covers a popup that closes before the spin
  // gets there.
  if (spinning_) SetInputBlocked(false);
  spinning_ = false;
}

DarkestDungeonGamblerRewardController* DarkestDungeonGamblerPopup::Cell(int32_t index) const {
  // Rejects indices outside the list, so a stored pick without a cell is skipped by the callers.
  if (!listController || index < 0 || static_cast<size_t>(index) >= listController->Length()) return nullptr;
  engine::GameObject* object = listController->Item(static_cast<size_t>(index)).SceneObject();
  return object != nullptr ? object->GetComponent<DarkestDungeonGamblerRewardController>() : nullptr;
}

void DarkestDungeonGamblerPopup::RefreshCost() {
  if (CanPick()) {
    const auto& state = Gambler()->darkestDungeonGambler();
    // The number of picks made is the index of the next price: after one pick, costs[1] is shown.
    // CanPick has just ensured that the gambler exists and that the index is in range.
    cost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, state.costs[state.pickedIndices.size()]);
    OnPropertyChanged("Cost");
  }
  // Sent even when no spin is left, which is when the button has to change; the cost text then
  // keeps its last value.
  OnPropertyChanged("CanPick");
}

void DarkestDungeonGamblerPopup::PickReward() {
  if (spinning_ || !CanPick()) return;
  const auto& state = Gambler()->darkestDungeonGambler();
  // The purchase calls back later, perhaps after the popup is gone, so the callback holds a Ref
  // and tests it instead of using a bare this.
  engine::Ref<DarkestDungeonGamblerPopup> self(this);
  DiamondPurchase::Buy({state.costs[state.pickedIndices.size()], kShopSource, "UI/darkest_dungeon/confirm_spin",
                        CurrencyEventData{DDX::kSource, "one_armed_bandit"}},
                       [self] {
                         if (self) self->Spin();
                       });
}

std::vector<DarkestDungeonGamblerPopup::Step> DarkestDungeonGamblerPopup::SpinSteps(int32_t openCount, int32_t k) {
  std::vector<Step> steps;
  // With one open cell there is nothing to run through, so the spin goes straight to the landing.
  if (openCount <= 1) return steps;
  // The last step lights the cell before the target, and the landing then lights the target
  // itself. With three open cells and k = 1 there are 22 steps; step 21 lights open cell 0 and the
  // landing takes open cell 1.
  const int32_t count = kLaps * openCount + k;
  const float slow = kSlowFrom * static_cast<float>(count);
  for (int32_t i = 0; i < count; ++i) {
    const float at = static_cast<float>(i);
    // Steady up to 60% of the steps, then rising in a line. Of 22 steps, 0 to 13 take 0.06, and
    // step 21 takes 0.06 + 0.34 * 7.8 / 22, about 0.18.
    const float delay =
        at < slow ? kFastDelay : kFastDelay + kSlowDown * std::min((at - slow) / static_cast<float>(count), 1.f);
    steps.push_back({i % openCount, delay});
  }
  return steps;
}

void DarkestDungeonGamblerPopup::Spin() {
  // Checked again because time may have passed since PickReward. The flag is raised before the
  // routine starts, so a second call can't start another.
  if (spinning_ || Gambler() == nullptr) return;
  spinning_ = true;
  StartRoutine(SpinSequence());
}

void DarkestDungeonGamblerPopup::SetInputBlocked(bool blocked) {
  if (UIManager::GetInstance() == nullptr) return;
  if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(blocked);
}

engine::Routine DarkestDungeonGamblerPopup::SpinSequence() {
  SetInputBlocked(true);
  std::vector<int32_t> open;
  {
    const std::vector<int32_t> picked = PickedIndices();
    for (int32_t i = 0; i < kCells; ++i)
      if (std::ranges::find(picked, i) == picked.end()) open.push_back(i);
  }
  const auto openCount = static_cast<int32_t>(open.size());
  // k is an index into open, not a cell number. With cell 1 already picked, open is {0, 2}, and k
  // = 1 means cell 2. The winner is settled here, before any light moves.
  const int32_t k = openCount > 0 ? engine::Engine::Current().random().Range(0, openCount) : 0;
  for (const Step& step : SpinSteps(openCount, k)) {
    // Cells are looked up again at each step, since a pointer kept across a wait could outlive its
    // cell.
    if (DarkestDungeonGamblerRewardController* cell = Cell(open[static_cast<size_t>(step.open)]))
      cell->Animate(step.delay + 0.1f, step.delay);
    // Hold and fade together last 2 * delay + 0.1 seconds, so a cell is still fading for 0.1
    // seconds when the next lights up, which leaves a short trail.
    co_await engine::WaitForSeconds{2 * step.delay};
  }
  if (openCount > 0) {
    const int32_t target = open[static_cast<size_t>(k)];
    // With a duration of 0, the target stays fully lit for the whole landing time and then goes
    // out as the picked mark appears.
    if (DarkestDungeonGamblerRewardController* cell = Cell(target)) cell->Animate(0, kLandSeconds);
    co_await engine::WaitForSeconds{kLandSeconds};
    if (DarkestDungeonGamblerRewardController* cell = Cell(target)) cell->PickReward();
    // Fetched only after the last wait, because the gambler may have gone during the spin.
    GameEntity* gambler = Gambler();
    if (gambler != nullptr) {
      // A copy is changed and handed back through Replace. It also stays valid afterwards, when
      // the prize is read from it.
      DarkestDungeonGamblerComponent state = gambler->darkestDungeonGambler();
      state.pickedIndices.push_back(target);
      gambler->ReplaceDarkestDungeonGambler(state.rewards, state.pickedIndices, state.costs);
      GameEntity* hero = DDX::Hero();
      if (hero != nullptr && static_cast<size_t>(target) < state.rewards.size()) {
        const auto& won = state.rewards[static_cast<size_t>(target)];
        auto& collected = hero->darkestDungeonHero().collectedRewardIndices;
        collected.push_back({won.poolIndex, won.seed, won.poolType});
        // A doubled prize is collected as two equal entries, the same two runs that the cell's
        // preview showed.
        if (won.isDouble) collected.push_back({won.poolIndex, won.seed, won.poolType});
        // The list was changed in place, so the hero's component is put through its replace helper
        // to finish the update.
        DDX::ReplaceDarkestDungeonHero(*hero);
      }
    }
  }
  spinning_ = false;
  SetInputBlocked(false);
  // Runs after the pick is stored, so it shows the price of the next spin, or that none is left.
  RefreshCost();
}

// ---- trader ----

const engine::FieldTable<DarkestDungeonTraderPopup>& DarkestDungeonTraderPopup::Fields() {
  using T = DarkestDungeonTraderPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("TorchCost", &T::TorchCost)
                                                 .Property<const std::string&>("MagicalKeyCost", &T::MagicalKeyCost)
                                                 .Property<const std::string&>("FireballCost", &T::FireballCost)
                                                 .Property("TorchPurchased", &T::TorchPurchased)
                                                 .Property("MagicalKeyPurchased", &T::MagicalKeyPurchased)
                                                 .Property("FireballPurchased", &T::FireballPurchased)
                                                 .Method("PurchaseTorch", &T::PurchaseTorch)
                                                 .Method("PurchaseMagicalKey", &T::PurchaseMagicalKey)
                                                 .Method("PurchaseFireball", &T::PurchaseFireball);
  return table;
}

// The trader entity holds a raw pointer to this popup as its listener, so it has to be removed
// before the popup dies.
DarkestDungeonTraderPopup::~DarkestDungeonTraderPopup() { StopListening(); }

void DarkestDungeonTraderPopup::OnBeforeAppear() {
  // Clears a registration from an earlier appearance, so the popup isn't added twice to the same
  // trader.
  StopListening();
  GameEntity* trader = Contexts::sharedInstance().game().darkestDungeonTraderEntity();
  if (trader == nullptr) return;
  trader->AddDarkestDungeonTraderListener(static_cast<IDarkestDungeonTraderListener*>(this));
  trader_ = entities::EntityHandle<GameEntity>(trader);
  const auto& state = trader->darkestDungeonTrader();
  // Prices are formatted only on appearing; later changes to the trader refresh just the purchased
  // marks.
  torchCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, state.torchCost);
  magicalKeyCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, state.magicalKeyCost);
  fireballCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, state.fireballCost);
  OnPropertyChanged("FireballCost");
  OnPropertyChanged("MagicalKeyCost");
  OnPropertyChanged("TorchCost");
  RefreshStatus();
}

void DarkestDungeonTraderPopup::OnAfterDisappear() { StopListening(); }

void DarkestDungeonTraderPopup::StopListening() {
  // The trader may have been destroyed or have lost its listener component. Resetting the handle
  // afterwards makes further calls harmless, which the calls from three places rely on.
  if (GameEntity* trader = trader_.Get(); trader != nullptr && trader->hasDarkestDungeonTraderListener())
    trader->RemoveDarkestDungeonTraderListener(static_cast<IDarkestDungeonTraderListener*>(this));
  trader_.Reset();
}

void DarkestDungeonTraderPopup::RefreshStatus() {
  const GameEntity* trader = trader_.Get();
  // Keeps the last marks when the trader or its component is gone.
  if (trader == nullptr || !trader->hasDarkestDungeonTrader()) return;
  const auto& state = trader->darkestDungeonTrader();
  torchPurchased_ = state.torchPurchased;
  magicalKeyPurchased_ = state.magicalKeyPurchased;
  fireballPurchased_ = state.fireballPurchased;
  OnPropertyChanged("TorchPurchased");
  OnPropertyChanged("MagicalKeyPurchased");
  OnPropertyChanged("FireballPurchased");
}

void DarkestDungeonTraderPopup::OnDarkestDungeonTrader(GameEntity*, double, double, double, bool, bool, bool) {
  // The event's arguments are ignored; the values are read again from the entity, so both ways of
  // updating share one path.
  RefreshStatus();
}

void DarkestDungeonTraderPopup::PurchaseTorch() { Purchase(Good::Torch); }
void DarkestDungeonTraderPopup::PurchaseMagicalKey() { Purchase(Good::MagicalKey); }
void DarkestDungeonTraderPopup::PurchaseFireball() { Purchase(Good::Fireball); }

void DarkestDungeonTraderPopup::Purchase(Good good) {
  // Asks the context for the trader instead of using trader_, so buying doesn't depend on the
  // popup's listener being set up.
  const GameEntity* trader = Contexts::sharedInstance().game().darkestDungeonTraderEntity();
  if (trader == nullptr) return;
  const auto& state = trader->darkestDungeonTrader();
  const bool bought = good == Good::Torch        ? state.torchPurchased
                      : good == Good::MagicalKey ? state.magicalKeyPurchased
                                                 : state.fireballPurchased;
  // Each good sells once; a second press ends here, before any diamonds are asked for.
  if (bought) return;
  const double price = good == Good::Torch        ? state.torchCost
                       : good == Good::MagicalKey ? state.magicalKeyCost
                                                  : state.fireballCost;
  // The callback captures only the good and not this, so the sale completes even if the popup has
  // closed meanwhile.
  DiamondPurchase::Buy(
      {price, kShopSource, "UI/darkest_dungeon/confirm_purchase", CurrencyEventData{DDX::kSource, "trader"}}, [good] {
        // Looked up again, since the entity seen before the purchase may no longer exist.
        GameEntity* seller = Contexts::sharedInstance().game().darkestDungeonTraderEntity();
        if (seller == nullptr) return;
        const char* currency = good == Good::Torch        ? DDX::kTorch
                               : good == Good::MagicalKey ? DDX::kMagicalKey
                                                          : DDX::kFireballScroll;
        CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), currency, 1);
        // Copied first, because the new values are built from the old component while it is being
        // replaced.
        const DarkestDungeonTraderComponent held = seller->darkestDungeonTrader();
        // The "or" keeps earlier sales: with the torch already sold and the key bought now, the
        // marks become true, true, false. This replacement is also the change that the popup's
        // listener waits for.
        seller->ReplaceDarkestDungeonTrader(
            held.torchCost, held.magicalKeyCost, held.fireballCost, held.torchPurchased || good == Good::Torch,
            held.magicalKeyPurchased || good == Good::MagicalKey, held.fireballPurchased || good == Good::Fireball);
      });
}
