/*
 * Runs the road board's screen: it spends a die, rolls for a moment, puts the move on the hero
 * entity and shows what the run has gathered. A roll starts in RollDice and ends in Update, which
 * picks the face and sets the hero's move component. Board changes come back through a listener
 * entity to UpdateRewards, which compares the new bundle with collected_, launches flights and
 * leaves the new strip in pending_. Update swaps the strip in once the awaited flight has landed,
 * so until then collected_ still describes the old strip. When a filled strip meets an empty
 * bundle the run is over, and ShowText tells whether the rewards were granted or lost.
 */
#include "screens/events/RoadBoardPanel.h"

#include <cmath>
#include <limits>

#include "core/camera/ICameraController.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/CharacterTweener.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/panels/CenterPanel.h"
#include "ui/animation/TextCharacters.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

// The end-of-run message: each letter springs in, a beat later than the
// one before it, then the whole line shrinks away.
constexpr float kLetterDelay = 0.75f;
// Letter i starts at 0.75 + 0.05 * i seconds and takes 0.7 to settle. With ten letters the last
// starts at 1.2 and lands at 1.9; after the rest of 0.5 and the shrink of 0.3 the message is gone
// at 2.7.
constexpr float kLetterStagger = 0.05f;
constexpr float kLetterSeconds = 0.7f;
constexpr float kMessageRest = 0.5f;
constexpr float kMessageShrink = 0.3f;

// Expects six hex digits with no leading '#': "9DFF00" gives 157, 255, 0 at full alpha. Text that
// is too short or does not start with a hex digit where a pair is read makes substr or stoi throw.
engine::Color Hex(const std::string& hex) {
  const auto part = [&](size_t at) { return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
  return engine::Color{part(0), part(2), part(4), 255};
}

// Looked up afresh on each call and null while the board has no hero, so callers test it before
// use.
GameEntity* Hero() { return Contexts::sharedInstance().game().roadBoardHeroEntity(); }

}  // namespace

RoadBoardPanel::RoadBoardPanel() = default;
// The sequence is killed in the body, while tweener_ and letters_, which its letter tweens were
// made from, still exist.
RoadBoardPanel::~RoadBoardPanel() { message_.Kill(); }

const engine::FieldTable<RoadBoardPanel>& RoadBoardPanel::Fields() {
  using T = RoadBoardPanel;
  // Built once, on the first call. "CollectedRewards" has to stay the same string that
  // ReplaceStrip passes to OnPropertyChanged.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<UIPanelProperties>::Fields())
                                                 .Field("diceRollAnimation", &T::diceRollAnimation)
                                                 .Field("diceResults", &T::diceResults)
                                                 .Field("rewardsList", &T::rewardsList)
                                                 .Field("rewardsLastObj", &T::rewardsLastObj)
                                                 .Field("rewardsGrantedText", &T::rewardsGrantedText)
                                                 .Field("exitButton", &T::exitButton)
                                                 .Field("diceVfx", &T::diceVfx)
                                                 .Property("CollectedRewards", &T::CollectedRewards)
                                                 .Method("RollDice", &T::RollDice)
                                                 .Method("BackToMain", &T::BackToMain);
  return table;
}

void RoadBoardPanel::OnBeforeAppear() {
  GameContext& game = Contexts::sharedInstance().game();
  // Appearing again while the listener entity still lives must not add a second one, or each board
  // change would be handled twice.
  if (gameListener_.Get() == nullptr) {
    GameEntity* listener = game.CreateEntity();
    listener->AddAnyRoadBoardListener(static_cast<IAnyRoadBoardListener*>(this));
    listener->AddAnyMoveRoadBoardHeroListener(static_cast<IAnyMoveRoadBoardHeroListener*>(this));
    listener->AddAnyMoveRoadBoardHeroRemovedListener(static_cast<IAnyMoveRoadBoardHeroRemovedListener*>(this));
    listener->AddAnyRoadBoardReachedStartRemovedListener(static_cast<IAnyRoadBoardReachedStartRemovedListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
  // The initial pass brings the strip up to date without a landing flight or an end-of-run
  // message.
  UpdateRewards(true);
  if (diceRollAnimation) diceRollAnimation->SetActive(false);
  ShowFace(0);
  HideText();
  UpdateMovingStatus();
}

void RoadBoardPanel::OnAfterDisappear() {
  // One entity carries all four subscriptions, so destroying it ends them together. It holds plain
  // pointers to this panel and must not outlive it.
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  gameListener_.Reset();
}

// Faces count from 0, so face 0 stands for a move of one tile. An index outside the list, such as
// the -1 used during a roll, switches them all off.
void RoadBoardPanel::ShowFace(int32_t face) {
  for (size_t i = 0; i < diceResults.size(); ++i)
    if (diceResults[i]) diceResults[i]->SetActive(static_cast<int32_t>(i) == face);
}

void RoadBoardPanel::UpdateMovingStatus() {
  const GameEntity* hero = Hero();
  // The same two components make RollDice refuse a tap: the hero is walking, or has reached the
  // start and the lap is not settled yet.
  const bool busy = hero != nullptr && (hero->hasMoveRoadBoardHero() || hero->hasRoadBoardReachedStart());
  if (diceVfx) diceVfx->SetActive(busy);
}

void RoadBoardPanel::RollDice() {
  // During the roll the hero has no move component yet, so this flag is what stops a second tap
  // from spending another die.
  if (rollingDice_) return;
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // A tap while the hero walks or a lap settles does nothing, not even the offer.
  const GameEntity* hero = Hero();
  if (hero == nullptr || hero->hasMoveRoadBoardHero() || hero->hasRoadBoardReachedStart()) return;
  // Affordability comes before the skelly check: a player without dice gets the offer even when
  // standing on an unpaid skelly.
  if (!CurrencyExtensions::CanAfford(meta, RoadBoardExtensions::kDice, 1)) {
    UIViews::Popup::Offer.Show([](OfferPopupProperties& properties) { properties.id = kDiceOffer; });
    return;
  }
  // A skelly in the way is paid or given up before the next roll.
  if (RoadBoardExtensions::IsOnUnpaidSkelly(contexts)) {
    UIViews::Popup::RoadBoardSkelly.Show([](UIPopupProperties& popup) { popup.closeOnBackgroundClicked = false; });
    return;
  }
  // The die is paid for at the start of the roll, while the face is drawn only when the timer in
  // Update runs out.
  CurrencyExtensions::SpendCurrency(meta, RoadBoardExtensions::kDice, 1,
                                    CurrencyEventData{RoadBoardExtensions::kSource, "use_dice"});
  rollingDice_ = true;
  rollLeft_ = kRollSeconds;
  if (diceRollAnimation) diceRollAnimation->SetActive(true);
  ShowFace(-1);
}

void RoadBoardPanel::Update() {
  const float delta = gameObject()->engine().time().deltaTime;
  if (rollingDice_) {
    rollLeft_ -= delta;
    if (rollLeft_ <= 0) {
      if (diceRollAnimation) diceRollAnimation->SetActive(false);
      // Kept at 1 or more so that the random range is not empty when the layout binds no faces.
      const int32_t faces = std::max<int32_t>(1, static_cast<int32_t>(diceResults.size()));
      const int32_t face = engine::Engine::Current().random().Range(0, faces);
      ShowFace(face);
      // The face index is one less than the number of tiles: face 3 moves the hero four tiles from
      // the current one, with the duration starting at 0.
      if (GameEntity* hero = Hero())
        hero->ReplaceMoveRoadBoardHero(face + 1, hero->roadBoardHero().currentTileIndex, 0);
      RoadBoardExtensions::Save(true);
      // Cleared only after the move component has been set, so with a hero on the board one of
      // RollDice's guards takes over from the other without a gap.
      rollingDice_ = false;
    }
  }
  // With no awaited flight the pending strip goes in on the next update; otherwise it waits until
  // the flight reports that it has landed.
  if (hasPending_ && (awaited_ == nullptr || awaited_->isReached)) {
    hasPending_ = false;
    awaited_.reset();
    ReplaceStrip(pending_);
  }
}

void RoadBoardPanel::BackToMain() { HudNavigation::LoadMainWorld("dice"); }

// For cells gem 5 and dice 2, a bundle with dice 3 gives 1, and one that only adds a new id gives
// 2. A changed cell wins over a new id. A cell whose id is gone from the bundle does not count as
// changed, so an empty bundle gives -1 and starts no landing flight.
int32_t RoadBoardPanel::GetRewardTarget(const std::vector<Reward>& cells, const RewardHelper::RewardData& bundle) {
  for (size_t i = 0; i < cells.size(); ++i) {
    // A cell without an entry counts as 0. The tolerance is the smallest positive double, so in
    // practice any difference in the amounts counts.
    const double held = cells[i].second ? cells[i].second->amount : 0;
    for (const auto& [id, entry] : bundle.allRewards)
      if (id == cells[i].first && entry && std::abs(entry->amount - held) > std::numeric_limits<double>::denorm_min())
        return static_cast<int32_t>(i);
  }
  for (const auto& [id, entry] : bundle.allRewards) {
    bool known = false;
    for (const auto& cell : cells) known = known || cell.first == id;
    if (!known) return static_cast<int32_t>(cells.size());
  }
  return -1;
}

// Works in three steps: obtain the flights, set their start and end, then resume them. Flights are
// added to the entry passed in, so callers hand over a copy with an empty flight list.
void RoadBoardPanel::Fly(const Reward& reward, engine::GameObject* target, bool granted) {
  auto* module = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (module == nullptr || !reward.second) return;
  if (granted) {
    FlyingObjectHelper::CreateFlyingObject(reward);
  } else if (const ConfigEntity* config = ConfigManager::GetConfig(reward.first);
             config != nullptr && config->hasCurrencyConfig() && reward.second->amount > 0) {
    // A gathered reward is not the player's yet: its flights carry no
    // currency, so no counter counts them.
    const float n = std::min(static_cast<float>(reward.second->amount), 5.0f);
    // One flight per whole unit, at most five: an amount of 3 makes three, 12 makes five and 0.5
    // makes none. With none, UpdateRewards has nothing to await and the strip changes on the next
    // update.
    for (int i = 0; i < static_cast<int>(n); ++i) {
      auto data = std::make_shared<CurrencyFlyingObjectData>(config->currencyConfig().floatingImageAsset);
      module->CreateFlyingObject(data, true);
      reward.second->flyingObjects.push_back(std::move(data));
    }
  }
  auto* cameras = UIManager::GetModule<UICameraModule>();
  engine::Camera* uiCamera = cameras != nullptr ? cameras->camera.get() : nullptr;
  GameContext& game = Contexts::sharedInstance().game();
  const GameEntity* camera = game.cameraEntity();
  engine::Camera* worldCamera = camera != nullptr && camera->hasCamera() && camera->camera().cameraController
                                    ? camera->camera().cameraController->Camera()
                                    : nullptr;
  const GameEntity* hero = Hero();
  for (const auto& flight : reward.second->flyingObjects) {
    if (!flight) continue;
    // Viewport coordinates are relative to the camera's view, which lets a flight start at a point
    // seen by the world camera and end at one seen by the UI camera.
    if (!granted && worldCamera != nullptr && hero != nullptr && hero->hasPosition())
      flight->startViewportPosition = worldCamera->WorldToViewportPoint(hero->position().value);
    // A granted reward leaves from its own cell. This relies on collected_ still matching the list
    // on screen, so the call has to come before ReplaceStrip.
    if (granted && uiCamera != nullptr && gameObject() != nullptr) {
      const engine::GameObject* cell = nullptr;
      if (rewardsList)
        for (size_t i = 0; i < rewardsList->Length() && i < collected_.size(); ++i)
          if (collected_[i].first == reward.first) cell = rewardsList->Item(i).SceneObject();
      if (cell != nullptr) flight->startViewportPosition = uiCamera->WorldToViewportPoint(cell->position());
    }
    // An explicit target replaces the named one. With a null target the end position and targetId
    // stay as they were created.
    if (uiCamera != nullptr && target != nullptr) {
      flight->endViewportPosition = uiCamera->WorldToViewportPoint(target->position());
      flight->targetId.clear();
    }
    module->ResumeFlyingObject(flight);
  }
}

void RoadBoardPanel::UpdateRewards(bool isInit) {
  const RewardHelper::RewardData bundle = RoadBoardExtensions::GetCurrentRewards();
  // A run counts as ended only if the strip held something; an empty bundle on an empty strip is
  // no change.
  const bool ended = !collected_.empty() && bundle.allRewards.empty();
  const int32_t target = GetRewardTarget(collected_, bundle);
  awaited_.reset();
  if (target >= 0 && !isInit) {
    // The newest entry of its id, as it stands in the bundle.
    const std::string& id = target < static_cast<int32_t>(collected_.size())
                                ? collected_[static_cast<size_t>(target)].first
                                : std::string();
    Reward newest;
    for (const auto& entry : bundle.allRewards) {
      const bool known = [&] {
        for (const auto& cell : collected_)
          if (cell.first == entry.first) return true;
        return false;
      }();
      // An empty id stands for a target past the last cell: then the first bundle entry the strip
      // does not know is taken. Otherwise the ids must match.
      if ((id.empty() && !known) || entry.first == id) {
        newest = entry;
        break;
      }
    }
    if (newest.second) {
      // A copy whose flights are only this landing's.
      Reward flying{newest.first, std::make_shared<RewardViewModel_RewardData>(*newest.second)};
      const double before =
          target < static_cast<int32_t>(collected_.size()) && collected_[static_cast<size_t>(target)].second
              ? collected_[static_cast<size_t>(target)].second->amount
              : 0;
      // Only the gain flies: a cell going from 5 to 8 sends 3. A falling amount is cut to 0, which
      // creates no flights.
      flying.second->amount = std::max(0.0, newest.second->amount - before);
      flying.second->flyingObjects.clear();
      engine::GameObject* cell = nullptr;
      if (rewardsList && target < static_cast<int32_t>(rewardsList->Length()))
        cell = rewardsList->Item(static_cast<size_t>(target)).SceneObject();
      // A new id has no cell yet, so its flight heads for the object at the end of the strip.
      Fly(flying, cell != nullptr ? cell : rewardsLastObj.get(), false);
      if (!flying.second->flyingObjects.empty()) awaited_ = flying.second->flyingObjects.front();
    }
  }
  const GameEntity* hero = Hero();
  // The flag on the hero tells a finished lap from a lost run, so it has to be read while that
  // component is still there.
  const bool granted = hero != nullptr && hero->hasRoadBoardReachedStart() && !hero->roadBoardReachedStart().isReset;
  if (ended && granted) {
    for (const auto& cell : collected_) {
      if (!cell.second) continue;
      Reward flying{cell.first, std::make_shared<RewardViewModel_RewardData>(*cell.second)};
      flying.second->flyingObjects.clear();
      // Dice get no target and fly to their own counter; the other rewards go to the exit button.
      Fly(flying, cell.first == RoadBoardExtensions::kDice ? nullptr : exitButton.get(), true);
    }
  }
  // An active panel leaves the swap to Update so the flight can land first, and a later bundle
  // simply overwrites the pending one. An inactive panel takes the bundle at once.
  if (gameObject()->activeInHierarchy()) {
    pending_ = bundle;
    hasPending_ = true;
  } else {
    ReplaceStrip(bundle);
  }
  if (ended && !isInit) {
    if (granted)
      ShowText("UI/road_board/rewards_granted", "9DFF00", "E5FF02");
    else
      ShowText("UI/road_board/rewards_lost", "FF5B00", "FFA602");
  }
}

void RoadBoardPanel::ReplaceStrip(const RewardHelper::RewardData& bundle) {
  collected_ = bundle.allRewards;
  // The cells are rebuilt before the change is raised, because the CollectedRewards getter reads
  // them.
  cells_.Set(collected_);
  OnPropertyChanged("CollectedRewards");
  if (rewardsLastObj && rewardsLastObj->parent() != nullptr) rewardsLastObj->SetParent(rewardsLastObj->parent(), false);
}

void RoadBoardPanel::ShowText(const std::string& term, const std::string& left, const std::string& right) {
  ui::Text* label = rewardsGrantedText.get();
  if (label == nullptr) return;
  engine::GameObject* object = label->gameObject();
  // Clears a message still playing before its letters and tweens are replaced below.
  HideText();
  object->SetActive(true);
  // The previous message ends by shrinking this object to 0, so without the reset the next one
  // would stay invisible.
  object->SetLocalScale(engine::Vec3{1, 1, 1});
  label->SetText(UIHelper::Translate(term));
  // Both left corners in the first colour, both right ones in the second.
  label->SetColor(engine::Color{255, 255, 255, 255});
  auto* gradient = object->GetComponent<ui::Gradient>();
  if (gradient == nullptr) gradient = object->AddComponent<ui::Gradient>();
  gradient->direction = ui::GradientDirection::Corners;
  gradient->color1 = gradient->color3 = Hex(left);
  gradient->color2 = gradient->color4 = Hex(right);
  label->ForceMeshUpdate();
  // The letters spring in one after another; once the last has landed the
  // whole message shrinks away.
  letters_ = std::make_unique<TextCharacters>(rewardsGrantedText);
  tweener_ = std::make_unique<tween::CharacterTweener>(*letters_);
  message_ = tween::NewSequence();
  message_.SetLink(object);
  const int count = tweener_->CharacterCount();
  for (int i = 0; i < count; ++i) {
    // Each letter starts at scale 0 so that it stays hidden through the opening delay and its own
    // stagger.
    tweener_->SetScale(i, 0);
    // Insert places tweens at absolute times, so neighbours overlap: letter 0 starts at 0.75 and
    // letter 4 at 0.95, before the first has settled.
    message_.Insert(kLetterDelay + kLetterStagger * static_cast<float>(i),
                    tweener_->TweenScale(i, 1, kLetterSeconds).SetEase(tween::Ease::OutElastic, 2, 0.4f));
  }
  message_.AppendInterval(kMessageRest);
  message_.Append(tween::Scale(object, engine::Vec3{0, 0, 0}, kMessageShrink));
  engine::Ref<RoadBoardPanel> self(this);
  // The callback runs later, so it tests both the panel and the label again before using them.
  message_.OnComplete([self] {
    if (self && self->rewardsGrantedText) self->rewardsGrantedText->gameObject()->SetActive(false);
  });
}

// The order matters: the sequence stops first, then the tweener goes, and the letters last,
// because the tweener was built on a reference to them. It can also be called with no message
// showing.
void RoadBoardPanel::HideText() {
  message_.Kill();
  if (tweener_) tweener_->KillAll();
  tweener_.reset();
  letters_.reset();
  if (rewardsGrantedText) rewardsGrantedText->gameObject()->SetActive(false);
}

void RoadBoardPanel::OnAnyRoadBoard(GameEntity*, const std::vector<RoadBoardComponent_RewardData>&,
                                    const RoadBoardComponent_SessionData&) {
  // The arguments are ignored; UpdateRewards fetches the current bundle itself and works out the
  // difference from the strip.
  UpdateRewards(false);
}

// These three callbacks ignore their arguments and read the hero again, so the effect follows its
// present components whichever event came.
void RoadBoardPanel::OnAnyMoveRoadBoardHero(GameEntity*, int32_t, int32_t, float) { UpdateMovingStatus(); }
void RoadBoardPanel::OnAnyMoveRoadBoardHeroRemoved(GameEntity*) { UpdateMovingStatus(); }
void RoadBoardPanel::OnAnyRoadBoardReachedStartRemoved(GameEntity*) { UpdateMovingStatus(); }
