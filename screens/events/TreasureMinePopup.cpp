/*
 * Plays a treasure mine run on screen: it rides an elevator from floor to floor, lays out chest
 * cells to choose from, reveals the chosen one and then offers a second chest, an enemy encounter
 * or the next floor. The run itself lives in the meta context's TreasureMineComponent; the popup
 * reads it through Mine(), changes it mostly through TreasureMineExtensions and mirrors parts of
 * it for the layout. Control passes from SelectReward to Take and RevealSequence, then through
 * MoveToNextLevel to NextFloorSequence and ShowFloor. The sequences are coroutines, and busy_
 * holds back choices and quitting while they animate. Cells and rooms come from SceneObjectPool
 * and go back to it.
 */
#include "screens/events/TreasureMinePopup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/TextHash.h"
#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "game/events/treasure_mine/TreasureMineRewardController.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/events/TreasureMineQuitPopupProperties.h"
#include "screens/events/TreasureMineSmallPopups.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

namespace TM = TreasureMineExtensions;

// Must not coincide with a slot in RewardLayout: UpdateRewardPositions takes a cell within one
// unit of a slot as already placed.
constexpr engine::Vec2 kCellStart{100, 100};
// Height of the chest row while the player chooses. After a choice the row drops to kChosenY,
// below the chosen cell, which moves to y 300.
constexpr float kChestsY = 155;
constexpr float kChosenY = 15;
constexpr float kRideSeconds = 1;

// Where the chest cells stand, by how many there are.
const std::map<size_t, std::vector<engine::Vec2>>& RewardLayout() {
  // Only counts of one to four have a layout. For another count UpdateRewardPositions finds no
  // entry and leaves the cells where they are.
  static const std::map<size_t, std::vector<engine::Vec2>> layout{
      {1, {{0, -175}}},
      {2, {{-300, 0}, {300, 0}}},
      {3, {{-300, 0}, {0, -175}, {300, 0}}},
      {4, {{-300, 0}, {0, -175}, {300, 0}, {0, 175}}},
  };
  return layout;
}

ui::RectTransform* RectOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
}

// A missing object or rect reads as the origin, and Anchor ignores one, so callers can pass
// optional layout references unchecked.
engine::Vec2 Anchored(engine::GameObject* object) {
  ui::RectTransform* rect = RectOf(object);
  return rect != nullptr ? rect->anchoredPosition() : engine::Vec2{};
}

void Anchor(engine::GameObject* object, engine::Vec2 to) {
  if (ui::RectTransform* rect = RectOf(object)) rect->SetAnchoredPosition(to);
}

// Moves the object's anchored position, now or over `seconds`.
void MoveAnchored(engine::GameObject* object, engine::Vec2 to, float seconds) {
  ui::RectTransform* rect = RectOf(object);
  if (rect == nullptr) return;
  tween::Kill(rect);
  if (seconds <= 0) {
    rect->SetAnchoredPosition(to);
    return;
  }
  // The tween runs on after this call returns, so it holds a handle that it tests at each step
  // instead of the bare pointer.
  engine::Ref<ui::RectTransform> ref(rect);
  const engine::Vec2 from = rect->anchoredPosition();
  // Interpolates from the position at the start of the move. Going from y 155 to y 15, t = 0.5
  // gives 155 + (15 - 155) * 0.5 = 85.
  tween::Value(0, 1, seconds, [ref, from, to](float t) {
    if (ref) ref->SetAnchoredPosition(from + (to - from) * t);
  }).SetLink(object);
}

void MoveAnchoredY(engine::GameObject* object, float y, float seconds) {
  if (object != nullptr) MoveAnchored(object, {Anchored(object).x, y}, seconds);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Null when there is no run. The pointer leads into the meta context, so it is fetched anew where
// needed and not kept across a wait.
TreasureMineComponent* Mine() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasTreasureMine() ? &meta.treasureMine() : nullptr;
}

}  // namespace

const engine::FieldTable<TreasureMinePopup>& TreasureMinePopup::Fields() {
  using T = TreasureMinePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<>::Fields())
          .Field("rewardContainer", &T::rewardContainer)
          .Field("backgroundContainer", &T::backgroundContainer)
          .Field("gradientBackground", &T::gradientBackground)
          .Field("entranceBackground", &T::entranceBackground)
          .Field("elevator", &T::elevator)
          .Field("elevatorIdleClip", &T::elevatorIdleClip)
          .Field("elevatorMoveClip", &T::elevatorMoveClip)
          .Field("heroSkin", &T::heroSkin)
          .Field("rewardTemplate", &T::rewardTemplate)
          .Field("enemyPopup", &T::enemyPopup)
          .Field("levelContainer", &T::levelContainer)
          .Field("treasureFloorsScrollView", &T::treasureFloorsScrollView)
          .Field("secondRewardContainer", &T::secondRewardContainer)
          .Field("finalFloorRewardsContainer", &T::finalFloorRewardsContainer)
          .Field("finalRewards", &T::finalRewards)
          .Field("floorsContainer", &T::floorsContainer)
          .Field("collectedRewardsContainer", &T::collectedRewardsContainer)
          .Field("floorCounterContainer", &T::floorCounterContainer)
          .Field("quitButton", &T::quitButton)
          .Field("lastRewardPosition", &T::lastRewardPosition)
          .Field("quitButtonDefaultPosition", &T::quitButtonDefaultPosition)
          .Field("collectedRewardsDefaultPosition", &T::collectedRewardsDefaultPosition)
          .Field("blocker", &T::blocker)
          .Field("popupHeight", &T::popupHeight)
          .Property("Rewards", &T::Rewards)
          .Property("FinalRewards", &T::FinalRewards)
          .Property<const std::string&>("ContinueCost", &T::ContinueCost)
          .Property<const std::vector<int32_t>&>("Levels", &T::Levels)
          .Property<const std::vector<int32_t>&>("TreasureFloors", &T::TreasureFloors)
          .Property("HasEnemyProtector", &T::HasEnemyProtector)
          .Property("EnemyProtector", &T::EnemyProtector)
          .Property("CurrentFloor", &T::CurrentFloor)
          .Method("MoveToNextLevel", &T::MoveToNextLevel)
          .Method("Continue", &T::Continue)
          .Method("GiveUp", &T::GiveUp)
          .Method("Quit", &T::Quit)
          .Method("Complete", &T::Complete);
  return table;
}

TreasureMinePopup::~TreasureMinePopup() = default;

// The pointers are borrowed: the popup owns the values, and RebuildRewards frees them before it
// announces the new list.
std::vector<engine::Object*> TreasureMinePopup::Rewards() const {
  std::vector<engine::Object*> out;
  for (const auto& reward : rewards_) out.push_back(reward.get());
  return out;
}

std::vector<engine::Object*> TreasureMinePopup::FinalRewards() const {
  std::vector<engine::Object*> out;
  for (const auto& reward : finalRewards_) out.push_back(reward.get());
  return out;
}

int32_t TreasureMinePopup::CurrentFloor() const {
  const TreasureMineComponent* mine = Mine();
  return mine != nullptr ? mine->currentFloor : 0;
}

// Undoes what an earlier showing may have left behind. ShowFloor hides the floor list, the
// collected rewards, the counter and the quit button on the final floor, so they have to be
// switched on again here.
void TreasureMinePopup::OnBeforeAppear() {
  SetActive(enemyPopup, false);
  SetActive(secondRewardContainer, false);
  SetActive(finalFloorRewardsContainer, false);
  SetActive(rewardContainer, false);
  SetActive(floorsContainer, true);
  SetActive(collectedRewardsContainer, true);
  SetActive(floorCounterContainer, true);
  SetActive(quitButton, true);
  SetBlocked(false);
  PlaceBackgrounds(CurrentFloor());
  Anchor(entranceBackground.get(), {0, popupHeight});
  SetActive(entranceBackground, true);
  PlayElevator(elevatorIdleClip);
  if (heroSkin) heroSkin->Init();
  if (lastRewardPosition) lastRewardPosition->SetAsLastSibling();
  // Lists the treasure rooms up to and including the grand prize floor. A step of 10 with a last
  // floor of 30 would give 10, 20, 30.
  treasureFloors_.clear();
  for (int32_t floor = TM::kTreasureRoomEvery; floor <= TM::kGrandPrizeFloor; floor += TM::kTreasureRoomEvery)
    treasureFloors_.push_back(floor);
  OnPropertyChanged("TreasureFloors");
  RebuildRewards();
  UpdateEnemyProtector();
  if (treasureFloorsScrollView) treasureFloorsScrollView->SetVerticalNormalizedPosition(0);
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) meta.stats().data.treasureMineIndex += 1;
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendTreasureMineEvent("start", std::nullopt, 0);
  // The ads service may be absent, which counts as no banner, so the containers then take their
  // default heights.
  AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler);
  if (ads != nullptr) ads->CancelInterstitial();
  PlaceAboveBanner(ads != nullptr && ads->IsBannerEnabled());
}

// The lift is added to the layout's default height and not to the current one, so repeated calls
// do not push the containers ever higher.
void TreasureMinePopup::PlaceAboveBanner(bool bannerShown) {
  Anchor(quitButton.get(), {0, quitButtonDefaultPosition + (bannerShown ? kBannerQuitLift : 0)});
  Anchor(collectedRewardsContainer.get(),
         {0, collectedRewardsDefaultPosition + (bannerShown ? kBannerCollectedLift : 0)});
}

void TreasureMinePopup::OnAfterAppear() {
  const TreasureMineComponent* mine = Mine();
  // Reopened on a run that is already on a floor: that floor shows again.
  if (mine != nullptr && mine->floorData && activeRewards_.empty()) {
    // OnAfterDisappear leaves currentRoom_ set, so a popup that still has its room does not take a
    // second one from the pool.
    if (!currentRoom_ && backgroundContainer)
      if (engine::GameObject* room = SceneObjectPool::Instance().GetSceneObject(mine->floorData->prefab)) {
        room->SetParent(backgroundContainer.get(), false);
        Anchor(room, {0, popupHeight * static_cast<float>(1 - mine->currentFloor)});
        room->SetActive(true);
        currentRoom_ = engine::Ref<engine::GameObject>(room);
      }
    UpdateTreasureFloorsUI(false);
    ShowFloor();
    Run(ScaleIn());
    return;
  }
  // A run without a floor yet starts its first one here. MoveToNextLevel advances the floor number
  // before it returns, so the track update below already aims at the new floor.
  if (activeRewards_.empty()) MoveToNextLevel();
  UpdateTreasureFloorsUI(true);
}

// Clears the popup's own state only. The run stays in the meta context with its floor data, which
// is what lets OnAfterAppear show the same floor again.
void TreasureMinePopup::OnAfterDisappear() {
  if (heroSkin) heroSkin->Destroy();
  ShowDiamondAmount(false);
  ClearCells();
  rewards_.clear();
  finalRewards_.clear();
  SetBlocked(false);
}

void TreasureMinePopup::Run(engine::Routine routine) { StartRoutine(std::move(routine)); }

// Keeps the flag and the blocker object in step. SelectReward and Quit test busy_, so a sequence
// that sets it has to clear it again at its end.
void TreasureMinePopup::SetBlocked(bool blocked) {
  busy_ = blocked;
  SetActive(blocker, blocked);
}

// The run advances before the animation starts. While NextFloorSequence clears the old cells,
// CurrentFloor and the floor data already describe the new floor.
void TreasureMinePopup::MoveToNextLevel() {
  if (Mine() == nullptr) return;
  SetActive(secondRewardContainer, false);
  ShowDiamondAmount(false);
  UpdateNextFloor();
  Run(NextFloorSequence());
}

void TreasureMinePopup::UpdateNextFloor() {
  TM::MoveToNextFloor(Contexts::sharedInstance().meta());
  OnPropertyChanged("CurrentFloor");
  UpdateEnemyProtector();
}

// Returns the cells still on the floor. A chosen cell left the list in Take and is pooled by
// RevealSequence, so none goes back to the pool twice. Clearing the list drops the pointers to
// pooled cells.
void TreasureMinePopup::ClearCells() {
  SceneObjectPool& pool = SceneObjectPool::Instance();
  for (TreasureMineRewardController* cell : activeRewards_) {
    cell->Destroy();
    pool.PoolSceneObject(cell->gameObject());
  }
  activeRewards_.clear();
}

engine::Routine TreasureMinePopup::NextFloorSequence() {
  SetBlocked(true);
  // A copy, so that sorting by screen position leaves the order of activeRewards_ alone. The
  // unchosen cells are then opened from left to right before they shrink away.
  std::vector<TreasureMineRewardController*> left = activeRewards_;
  if (!left.empty()) {
    std::ranges::sort(left, {}, [](TreasureMineRewardController* c) { return c->gameObject()->position().x; });
    for (TreasureMineRewardController* cell : left) {
      cell->MakeVisible();
      co_await engine::WaitForSeconds{0.2f};
    }
    co_await engine::WaitForSeconds{0.5f};
    for (size_t i = 0; i < left.size(); ++i)
      tween::Scale(left[i]->gameObject(), {0, 0, 0}, 0.2f).SetDelay(0.1f * static_cast<float>(i));
    // Each cell starts 0.1 s after the one before and shrinks for 0.2 s. Two cells are done after
    // 0.3 s and the wait is 0.4 s, so no cell is pooled in the middle of its tween.
    co_await engine::WaitForSeconds{0.2f + 0.1f * static_cast<float>(left.size())};
    ClearCells();
  }
  // The floor counter: the floor just left slides out.
  const TreasureMineConfigComponent* config = TM::Config();
  const int32_t maxLevel = config != nullptr ? config->maxLevel : 0;
  const int32_t floor = CurrentFloor();
  // The counter shows up to five floors from the current one, capped at maxLevel, with the floor
  // just left in front. On floor 7 of 50 it lists 6 to 11, slides, then drops the 6. Floor 1 has
  // nothing before it, so it lists 1 to 5 and does not slide.
  const int32_t end = std::min(floor + 5, maxLevel + 1);
  levels_.clear();
  for (int32_t f = floor == 1 ? 1 : floor - 1; f < end; ++f) levels_.push_back(f);
  OnPropertyChanged("Levels");
  if (floor != 1 && levelContainer) {
    MoveAnchored(levelContainer.get(), {-80, 0}, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    levels_.erase(levels_.begin());
    OnPropertyChanged("Levels");
  }
  // Done in the same step as the removal above: the list has lost its first entry, so the
  // container returns to zero to make up for the slide.
  Anchor(levelContainer.get(), {0, 0});
  // The elevator: the shaft slides up past the cage, and the next room
  // rises into view from below.
  PlayElevator(elevatorMoveClip);
  // The old room is kept until the ride is over, since it is still in view while the shaft moves.
  // Pooling it earlier would make it vanish at the start.
  engine::Ref<engine::GameObject> previous = currentRoom_;
  currentRoom_ = nullptr;
  const TreasureMineComponent* mine = Mine();
  if (mine != nullptr && mine->floorData && backgroundContainer) {
    if (engine::GameObject* room = SceneObjectPool::Instance().GetSceneObject(mine->floorData->prefab)) {
      room->SetParent(backgroundContainer.get(), false);
      // The room's offset is the opposite of where the container ends up. With a popupHeight of
      // 1000, floor 3 puts the room at -2000 and the container at +2000, so the room arrives at 0.
      Anchor(room, {0, popupHeight * static_cast<float>(1 - floor)});
      room->SetActive(true);
      currentRoom_ = engine::Ref<engine::GameObject>(room);
    }
  }
  MoveAnchored(backgroundContainer.get(), {0, popupHeight * static_cast<float>(floor - 1)}, kRideSeconds);
  MoveAnchored(gradientBackground.get(), {0, GradientY(floor)}, kRideSeconds);
  co_await engine::WaitForSeconds{kRideSeconds};
  if (previous) SceneObjectPool::Instance().PoolSceneObject(previous.get());
  PlayElevator(elevatorIdleClip);
  UpdateTreasureFloorsUI(true);
  ShowFloor();
  // Awaited instead of started on its own, so that choices stay blocked until the last cell has
  // grown to full size.
  co_await ScaleIn();
  SetBlocked(false);
}

// Spreads the part of the gradient that exceeds the popup's height evenly over the floors. With a
// gradient 6000 high, a popup of 1000 and floor 10 of 50, the offset is 0.2 * 5000 = 1000. Without
// a config or a rect it is 0.
float TreasureMinePopup::GradientY(int32_t floor) const {
  const TreasureMineConfigComponent* config = TM::Config();
  const int32_t maxLevel = config != nullptr ? config->maxLevel : 0;
  ui::RectTransform* rect = RectOf(gradientBackground.get());
  if (rect == nullptr || maxLevel <= 0) return 0;
  return static_cast<float>(floor) / static_cast<float>(maxLevel) * (rect->size().y - popupHeight);
}

// Sets at once the positions that NextFloorSequence otherwise reaches by tween; the two formulas
// must match, or the next ride starts with a jump.
void TreasureMinePopup::PlaceBackgrounds(int32_t floor) {
  Anchor(backgroundContainer.get(), {0, popupHeight * static_cast<float>(floor - 1)});
  Anchor(gradientBackground.get(), {0, GradientY(floor)});
}

void TreasureMinePopup::PlayElevator(const std::string& clip) {
  if (engine::Animation* animation = elevator.get(); animation != nullptr && animation->GetClip(clip) != nullptr)
    animation->Play(clip);
}

// Aims at the collected reward with the same id, so the picture flies to the entry it adds to. A
// reward not collected before, or an empty id, goes to lastRewardPosition, which may be null; the
// caller checks.
engine::GameObject* TreasureMinePopup::FlightTarget(const std::string& rewardId) const {
  if (collectedRewardsContainer && !rewardId.empty()) {
    std::vector<RewardViewModel*> cells;
    collectedRewardsContainer->GetComponentsInChildren(cells);
    for (RewardViewModel* cell : cells)
      if (cell->Id() == rewardId) return cell->gameObject();
  }
  return lastRewardPosition.get();
}

TreasureMineRewardController* TreasureMinePopup::NewCell() {
  engine::GameObject* object = SceneObjectPool::Instance().GetSceneObject(rewardTemplate);
  auto* cell = object != nullptr ? object->GetComponent<TreasureMineRewardController>() : nullptr;
  if (cell == nullptr) return nullptr;
  object->SetParent(rewardContainer ? rewardContainer.get() : gameObject(), false);
  // A pooled cell may come back at scale zero, because NextFloorSequence shrinks cells before it
  // returns them.
  object->SetLocalScale(engine::Vec3::One());
  object->SetActive(true);
  Anchor(object, kCellStart);
  // The cell can outlive this popup in the pool, so its callback holds a handle and tests it
  // before use.
  engine::Ref<TreasureMinePopup> self(this);
  cell->onSelected = [self](TreasureMineRewardController* chosen) {
    if (self) self->SelectReward(chosen);
  };
  // Adding the cell to the list is what makes it selectable: SelectReward and Take ignore cells
  // that are not in it.
  activeRewards_.push_back(cell);
  return cell;
}

void TreasureMinePopup::ShowFloor() {
  const TreasureMineComponent* mine = Mine();
  if (mine == nullptr || !mine->floorData) return;
  const TreasureMineFloorData& floor = *mine->floorData;
  if (floor.isFinalFloor) {
    for (const auto& object : {floorsContainer, collectedRewardsContainer, floorCounterContainer, quitButton})
      SetActive(object, false);
    SetActive(rewardContainer, false);
    SetActive(finalFloorRewardsContainer, true);
    finalRewards_.clear();
    // Each reward is run with the flag set and its result collected in `preview`, from which the
    // first entry is shown. The value is added even when that yields nothing, so the list keeps
    // the number and order of rewardIds.
    for (const auto& [rarity, id] : floor.rewardIds) {
      FunctionData preview;
      auto value = std::make_unique<RewardValue>();
      if (TM::RunReward({rarity, id, mine->finalRewardSeed + 1}, true, preview)) {
        const RewardHelper::RewardData data = RewardHelper::GetRewardData(&preview);
        if (!data.allRewards.empty()) value->reward = data.allRewards.front();
      }
      finalRewards_.push_back(std::move(value));
    }
    OnPropertyChanged("FinalRewards");
    return;
  }
  SetActive(rewardContainer, true);
  // The last reveal may have left the row at kChosenY; zero seconds puts it back without a tween.
  MoveAnchoredY(rewardContainer.get(), kChestsY, 0);
  // The random number is drawn once per chest and stored with its reward, so what Take records and
  // what RevealSequence previews come from the same draw.
  engine::Random& random = gameObject()->engine().random();
  for (const auto& [rarity, id] : floor.rewardIds)
    if (TreasureMineRewardController* cell = NewCell()) cell->SetReward({floor.rarity, id, random.Range(0, 10000)});
  if (floor.enemy)
    if (TreasureMineRewardController* cell = NewCell()) cell->SetEnemy(floor.rarity);
  // The enemy cell is added last and slots are handed out in list order, so without the shuffle
  // the enemy's place could be foretold.
  RandomUtils::Shuffle(activeRewards_);
  UpdateRewardPositions(false);
  SetActive(floorsContainer, true);
  SetActive(collectedRewardsContainer, true);
  SetActive(floorCounterContainer, true);
}

// Shrinks the cells to nothing before the first wait, then grows them one by one from left to
// right, 0.1 s each. The sort relies on ShowFloor having placed them without animation. Setting
// full scale after each wait leaves no cell slightly short of it.
engine::Routine TreasureMinePopup::ScaleIn() {
  std::vector<TreasureMineRewardController*> cells = activeRewards_;
  for (TreasureMineRewardController* cell : cells) cell->gameObject()->SetLocalScale({0, 0, 0});
  std::ranges::sort(cells, {}, [](TreasureMineRewardController* c) { return Anchored(c->gameObject()).x; });
  for (TreasureMineRewardController* cell : cells) {
    tween::Scale(cell->gameObject(), engine::Vec3::One(), 0.1f);
    co_await engine::WaitForSeconds{0.1f};
    cell->gameObject()->SetLocalScale(engine::Vec3::One());
  }
}

// Moves as few cells as possible to the layout for their number. Cells already on a slot keep it,
// and each remaining one takes the nearest free slot in turn. If the left one of three is taken,
// the cell at (300, 0) stays and the one at (0, -175) moves to (-300, 0).
void TreasureMinePopup::UpdateRewardPositions(bool animated) {
  const auto layout = RewardLayout().find(activeRewards_.size());
  if (layout == RewardLayout().end()) return;
  std::vector<engine::Vec2> free = layout->second;
  std::vector<TreasureMineRewardController*> unplaced;
  for (TreasureMineRewardController* cell : activeRewards_) {
    const engine::Vec2 at = Anchored(cell->gameObject());
    bool placed = false;
    for (size_t i = free.size(); i-- > 0;) {
      const engine::Vec2 d = free[i] - at;
      // One unit of tolerance absorbs the rounding left by a finished tween.
      if (std::hypot(d.x, d.y) <= 1) {
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
        placed = true;
        break;
      }
    }
    if (!placed) unplaced.push_back(cell);
  }
  for (TreasureMineRewardController* cell : unplaced) {
    if (free.empty()) break;
    const engine::Vec2 at = Anchored(cell->gameObject());
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < free.size(); ++i) {
      const engine::Vec2 d = free[i] - at;
      const float distance = std::hypot(d.x, d.y);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    MoveAnchored(cell->gameObject(), free[best], animated ? 0.4f : 0.f);
    // A slot is given up as soon as it is assigned, so two cells never share one, even when both
    // start from kCellStart.
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(best));
  }
}

void TreasureMinePopup::UpdateTreasureFloorsUI(bool animated) {
  if (!treasureFloorsScrollView) return;
  const TreasureMineConfigComponent* config = TM::Config();
  const float to = TM::TrackPosition(CurrentFloor(), config != nullptr ? config->maxLevel : 0);
  ui::ScrollRect* scroll = treasureFloorsScrollView.get();
  tween::Kill(scroll);
  if (!animated) {
    scroll->SetVerticalNormalizedPosition(to);
    return;
  }
  engine::Ref<ui::ScrollRect> ref(scroll);
  const float from = scroll->verticalNormalizedPosition();
  tween::Value(from, to, 0.1f, [ref](float v) {
    if (ref) ref->SetVerticalNormalizedPosition(v);
  }).SetLink(scroll->gameObject());
}

void TreasureMinePopup::UpdateEnemyProtector() {
  const TreasureMineComponent* mine = Mine();
  enemyProtector_ = mine != nullptr ? mine->enemyProtector : 0;
  OnPropertyChanged("HasEnemyProtector");
  OnPropertyChanged("EnemyProtector");
}

// Sets the currencies in the popup's own properties as well as showing or hiding the shared
// currency panel, so the two agree.
void TreasureMinePopup::ShowDiamondAmount(bool status) {
  if (properties) CurrencyPanelLayout::SetCurrencies(*properties, status ? Currency::Diamond : Currency{});
  if (!status) {
    UIViews::Panel::Currency.Hide();
    return;
  }
  UIViews::Panel::Currency.Show([](CurrencyPanelProperties& panel) {
    panel.isButtonsInteractable = true;
    panel.isDiscordButtonAvailable = false;
    panel.isSettingsButtonAvailable = false;
    panel.isInviteButtonAvailable = false;
    panel.priority = UIPanelPriority::Top;
    panel.currencies = Currency::Diamond;
  });
}

// Mirrors the run's collected rewards into values the layout can bind. Without a run the list ends
// up empty, and the notice still goes out so that bindings drop the freed values.
void TreasureMinePopup::RebuildRewards() {
  rewards_.clear();
  if (const TreasureMineComponent* mine = Mine())
    for (const auto& reward : mine->currentRewardData.allRewards) {
      auto value = std::make_unique<RewardValue>();
      value->reward = reward;
      rewards_.push_back(std::move(value));
    }
  OnPropertyChanged("Rewards");
}

void TreasureMinePopup::SelectReward(TreasureMineRewardController* cell) {
  // A cell that is no longer in the list was already chosen or cleared, and a tap on it is
  // ignored.
  if (busy_ || cell == nullptr || std::ranges::find(activeRewards_, cell) == activeRewards_.end()) return;
  if (!cell->IsPurchasable()) {
    Take(cell);
    return;
  }
  const TreasureMineComponent* mine = Mine();
  if (mine == nullptr || !mine->floorData) return;
  // The purchase may finish after the popup or the cell has gone, so the callback tests both
  // handles. Take then checks that the cell is still on the floor.
  engine::Ref<TreasureMinePopup> self(this);
  engine::Ref<TreasureMineRewardController> chosen(cell);
  DiamondPurchase::Buy({mine->floorData->chestCost, "treasure_mine_extra_reward", "UI/treasure_mine/purchase_reward",
                        CurrencyEventData{"treasure_mine", "double_reward"}},
                       [self, chosen] {
                         if (self && chosen) self->Take(chosen.get());
                       });
}

void TreasureMinePopup::Take(TreasureMineRewardController* cell) {
  if (std::ranges::find(activeRewards_, cell) == activeRewards_.end()) return;
  cell->Claim();
  // Leaves the list before the animation starts, so the cell cannot be taken twice and only the
  // others are laid out again.
  std::erase(activeRewards_, cell);
  // The reward is recorded in the run before it is revealed, so it does not depend on the
  // animation reaching its end. An enemy records nothing.
  if (cell->IsReward()) TM::AddReward(Contexts::sharedInstance().meta(), cell->Reward());
  Run(RevealSequence(cell));
}

engine::Routine TreasureMinePopup::RevealSequence(TreasureMineRewardController* cell) {
  // From here on this sequence alone is responsible for returning the cell. The handle is tested
  // again after a wait before the cell is used.
  engine::Ref<TreasureMineRewardController> selected(cell);
  SetBlocked(true);
  co_await engine::WaitForSeconds{0.3f};
  if (!selected) co_return;
  MoveAnchored(selected->gameObject(), {0, 300}, 0.4f);
  selected->ScaleContent();
  MoveAnchoredY(rewardContainer.get(), kChosenY, 0.4f);
  UpdateRewardPositions(true);
  co_await engine::WaitForSeconds{0.4f};
  SetBlocked(false);
  if (!selected) co_return;
  if (!selected->IsReward()) {
    // The sequence does not advance the floor here; the run stays on it until the player answers
    // the enemy popup through Continue or GiveUp.
    ShowEnemyEncounterPopup();
  } else {
    SetBlocked(true);
    co_await engine::WaitForSeconds{0.5f};
    if (!selected) co_return;
    FunctionData preview;
    TM::RunReward(selected->Reward(), true, preview);
    if (RewardViewModel* picture = selected->GetRewardViewModel()) {
      const RewardHelper::RewardData found = RewardHelper::GetRewardData(&preview);
      const float s = 0.6f;
      tween::Scale(picture->gameObject(), {s, s, 0}, 0.4f).SetEase(tween::Ease::InBack);
      if (engine::GameObject* target = FlightTarget(found.allRewards.empty() ? "" : found.allRewards.front().first))
        tween::Move(picture->gameObject(), target->position(), 0.4f).SetEase(tween::Ease::InBack);
      // Waits for the picture to land before the collected list is rebuilt, so the reward does not
      // appear there ahead of it.
      co_await engine::WaitForSeconds{0.4f};
    }
    SetBlocked(false);
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (meta.hasTreasureMine()) {
      RewardHelper::GetRewardData(&preview, meta.treasureMine().currentRewardData);
      RebuildRewards();
      const TreasureMineComponent& mine = meta.treasureMine();
      const auto taken = mine.rewards.contains(mine.currentFloor) ? mine.rewards.at(mine.currentFloor).size() : 0;
      // The remaining chests are offered for diamonds only after the first reward of a floor that
      // has a chest cost. At a cost of 20, the first reward puts that price on the others; a
      // second makes `taken` 2 and the run moves on, as it does at once when the cost is 0.
      if (mine.floorData && mine.floorData->chestCost > 0 && taken == 1 && !activeRewards_.empty()) {
        for (TreasureMineRewardController* other : activeRewards_) other->MakePurchasable(mine.floorData->chestCost);
        SetActive(secondRewardContainer, true);
        MoveAnchoredY(rewardContainer.get(), kChestsY, 0.4f);
        UpdateRewardPositions(true);
        ShowDiamondAmount(true);
      } else {
        MoveToNextLevel();
      }
    }
  }
  // Reached after a reward and after an enemy alike. The cell is hidden and its scale restored
  // before pooling, so its next user does not inherit this state.
  if (selected) {
    selected->gameObject()->SetActive(false);
    selected->gameObject()->SetLocalScale(engine::Vec3::One());
    selected->Destroy();
    SceneObjectPool::Instance().PoolSceneObject(selected->gameObject());
  }
}

// The price grows out of the run's encounter count. Continue works it out again from the same
// count, so the text and the charge agree as long as that count does not change in between.
void TreasureMinePopup::ShowEnemyEncounterPopup() {
  const TreasureMineComponent* mine = Mine();
  continueCost_ =
      UIHelper::FormatCurrency("diamond", TM::GetContinueCost(mine != nullptr ? mine->enemyEncounterAmount : 0));
  OnPropertyChanged("ContinueCost");
  SetActive(enemyPopup, true);
  ShowDiamondAmount(true);
}

void TreasureMinePopup::Continue() {
  const TreasureMineComponent* mine = Mine();
  if (mine == nullptr) return;
  engine::Ref<TreasureMinePopup> self(this);
  DiamondPurchase::Buy({TM::GetContinueCost(mine->enemyEncounterAmount), "treasure_mine_continue",
                        "UI/treasure_mine/continue_playing", CurrencyEventData{"treasure_mine", "skeleton"}},
                       [self] {
                         if (!self) return;
                         // The run is changed first, because UpdateEnemyProtector reads its result
                         // back. The remaining cells then rise to the choosing height and spread
                         // over the slots for their new number, and the floor goes on.
                         TM::Continue(Contexts::sharedInstance().meta());
                         SetActive(self->enemyPopup, false);
                         self->UpdateEnemyProtector();
                         MoveAnchoredY(self->rewardContainer.get(), kChestsY, 0.4f);
                         self->UpdateRewardPositions(true);
                         self->ShowDiamondAmount(false);
                       });
}

// Opens the same popup as Quit; isQuit tells it which of the two the player came from.
void TreasureMinePopup::GiveUp() {
  UIViews::Popup::TreasureMineQuit.Show([](TreasureMineQuitPopupProperties& p) { p.isQuit = false; });
}

void TreasureMinePopup::Quit() {
  // Not offered during a sequence, which would go on changing the floor behind the quit popup.
  if (busy_) return;
  UIViews::Popup::TreasureMineQuit.Show([](TreasureMineQuitPopupProperties& p) { p.isQuit = true; });
}

void TreasureMinePopup::Complete() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Does nothing before the final floor, so the call cannot end a run early.
  if (!meta.hasTreasureMine() || !meta.treasureMine().floorData || !meta.treasureMine().floorData->isFinalFloor) return;
  // Order matters: the final rewards are added while the run still exists, and EndRun's result is
  // kept so that it can be shown after this popup has closed.
  TM::TakeFinalRewards(meta);
  TM::RunEnd end = TM::EndRun(meta, true, "completed");
  Close();
  ShowTreasureMineRunEnd(std::move(end));
}

// Replaces a run in progress with a new one. The seed comes from a fixed text, so every run
// started here has the same seed.
void TreasureMinePopup::Open() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasTreasureMine()) meta.treasureMineEntity()->Destroy();
  TM::CreateRun(meta, TextHash::Seed("test_mine"));
  UIViews::Popup::TreasureMine.Show();
}

// Changes only the floor number, and only within 1 to 49. The floor data and the cells on screen
// stay as they are, and no property change is announced.
void TreasureMinePopup::SetTreasureRoom(int32_t room) {
  TreasureMineComponent* mine = Mine();
  if (mine != nullptr && room >= 1 && room <= 49) mine->currentFloor = room;
}
