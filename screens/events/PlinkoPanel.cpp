/*
 * Keeps the plinko HUD in step with the game entities. Score, ball and undo callbacks each refresh
 * their own part of the cached state and notify the bindings; a changed total also moves the
 * reward strip, and a newly undoable score sets off the character's reaction. The strip finds its
 * target by matching a stage index worked out from the config against the view models in the
 * scroll content. The eyes are polled in Update instead, as the ball moves between callbacks. The
 * listener entity lives from OnBeforeAppear to OnBeforeDisappear.
 */
#include "screens/events/PlinkoPanel.h"

#include <cmath>

#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/events/plinko/PlinkoRewardStageViewModel.h"
#include "game/events/plinko/PlinkoUndoPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

// The pattern allows two decimals at most and omits trailing zeros, so 12.50 reads as 12.5.
std::string FormatScore(double value) { return NumberExtensions::FormatNumber(value, "0.##"); }

}  // namespace

const engine::FieldTable<PlinkoPanel>& PlinkoPanel::Fields() {
  using T = PlinkoPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<UIPanelProperties>::Fields())
                                                 .Field("rewardsScrollView", &T::rewardsScrollView)
                                                 .Field("characterAnim", &T::characterAnim)
                                                 .Field("characterIdleClip", &T::characterIdleClip)
                                                 .Field("characterWinClip", &T::characterWinClip)
                                                 .Field("characterLoseClip", &T::characterLoseClip)
                                                 .Field("characterEyes", &T::characterEyes)
                                                 .Field("characterEyesRange", &T::characterEyesRange)
                                                 .Property<const std::string&>("TotalScore", &T::TotalScore)
                                                 .Property<const std::string&>("CurrentScore", &T::CurrentScore)
                                                 .Property("RewardStages", &T::RewardStages)
                                                 .Property("RemainingBalls", &T::RemainingBalls)
                                                 .Property("IsUndoAvailable", &T::IsUndoAvailable)
                                                 .Property<const std::string&>("UndoCost", &T::UndoCost)
                                                 .Method("Undo", &T::Undo);
  return table;
}

void PlinkoPanel::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  // Registers only when no listener is held, so appearing twice in a row does not double the
  // callbacks.
  if (gameListener_.Get() == nullptr) {
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnyPlinkoScoreListener(static_cast<IAnyPlinkoScoreListener*>(this));
    listener->AddAnyPlinkoMiniGameListener(static_cast<IAnyPlinkoMiniGameListener*>(this));
    listener->AddAnyPlinkoUndoableScoreListener(static_cast<IAnyPlinkoUndoableScoreListener*>(this));
    listener->AddAnyPlinkoUndoableScoreRemovedListener(static_cast<IAnyPlinkoUndoableScoreRemovedListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
  totalScore_ = "0";
  currentScore_ = "0";
  OnPropertyChanged("TotalScore");
  OnPropertyChanged("CurrentScore");
  rewardStages_.clear();
  const ConfigContext& config = contexts.config();
  const size_t stages = config.hasPlinkoConfig() ? config.plinkoConfig().progression.size() : 0;
  // The binding receives stage indices, not stage data: three stages give 0, 1, 2. ReachedStage
  // uses the same numbering, so the two must stay aligned.
  for (size_t i = 0; i < stages; ++i) rewardStages_.push_back(static_cast<int32_t>(i));
  OnPropertyChanged("RewardStages");
  UpdateBalls();
  UpdateUndoStatus();
  // Appearing is not a scored ball, so the character starts on the idle clip.
  UpdateAnimStatus(false);
}

void PlinkoPanel::OnBeforeDisappear() {
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  // The empty handle is what lets the next OnBeforeAppear register again.
  gameListener_.Reset();
}

void PlinkoPanel::Undo() { UIViews::Popup::PlinkoUndo.Show(); }

// Looks at every stage instead of stopping at the first one missed, so the progression need not be
// sorted. With requirements 0, 10 and 25 and a total of 12, stage 1 raises the result to 1 and
// stage 2 fails, giving 1. A result of 0 can mean that stage 0 was met, that no stage was, or that
// there is no config.
int32_t PlinkoPanel::ReachedStage(double total) {
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasPlinkoConfig()) return 0;
  int32_t reached = 0;
  const auto& stages = config.plinkoConfig().progression;
  for (size_t i = 0; i < stages.size(); ++i)
    if (total >= stages[i].requiredPoints && reached < static_cast<int32_t>(i)) reached = static_cast<int32_t>(i);
  return reached;
}

void PlinkoPanel::OnAnyPlinkoScore(GameEntity*, double total, double current) {
  totalScore_ = FormatScore(total);
  currentScore_ = FormatScore(current);
  OnPropertyChanged("TotalScore");
  OnPropertyChanged("CurrentScore");
  // Only a change of the total scrolls, not the falling ball's own score.
  if (std::abs(oldTotal_ - total) > kScrollThreshold) {
    // Stored before the scroll, because UpdateRewardsPosition picks its stage from oldTotal_ and
    // takes no total of its own.
    oldTotal_ = total;
    UpdateRewardsPosition(true);
  }
  oldTotal_ = total;
}

void PlinkoPanel::OnAnyPlinkoMiniGame(GameEntity*, int32_t, const PlinkoMiniGameComponent_Data&) { UpdateBalls(); }

void PlinkoPanel::OnAnyPlinkoUndoableScore(GameEntity*, double, const OrderedMap<int32_t, int32_t>&) {
  UpdateUndoStatus();
  UpdateAnimStatus(true);
}

// Refreshes the undo state alone; the win and lose clips belong to a scored ball, not to one taken
// back or no longer undoable.
void PlinkoPanel::OnAnyPlinkoUndoableScoreRemoved(GameEntity*) { UpdateUndoStatus(); }

// Turns the reached stage's place inside the content into an offset for the content itself, then
// jumps or glides there. Without a scroll view, content or matching stage it leaves the strip as
// it is.
void PlinkoPanel::UpdateRewardsPosition(bool animated) {
  ui::ScrollRect* scroll = rewardsScrollView.get();
  if (scroll == nullptr || !scroll->content) return;
  ui::RectTransform* content = scroll->content.get();
  const int32_t reached = ReachedStage(oldTotal_);
  ui::RectTransform* target = nullptr;
  for (PlinkoRewardStageViewModel* stage :
       content->gameObject()->GetComponentsInChildren<PlinkoRewardStageViewModel>(true))
    if (stage->Index() == reached) {
      target = stage->gameObject()->GetComponent<ui::RectTransform>();
      break;
    }
  if (target == nullptr) return;
  // Stages further right need the content further left, hence the minus sign. A stage 200 wide at
  // x 500 gives 100 - 500 + 50 = -350.
  float x = target->sizeDelta().x * 0.5f - target->anchoredPosition().x + 50;
  // With no viewport assigned, the scroll view's own rectangle serves for the width.
  ui::RectTransform* viewport =
      scroll->viewport ? scroll->viewport.get() : scroll->gameObject()->GetComponent<ui::RectTransform>();
  if (viewport != nullptr) {
    // The strip never leaves a gap after its last stage.
    const float lowest = viewport->rect().width - content->rect().width;
    // A viewport 800 wide over content 2000 wide gives a lowest offset of -1200, so a target of
    // -1400 is held at -1200.
    if (x < lowest) x = lowest;
  }
  const engine::Vec2 from = content->anchoredPosition();
  tween::Kill(content);
  if (!animated) {
    content->SetAnchoredPosition({x, from.y});
    return;
  }
  // The tween runs after this method returns and starts with a delay, so it holds a Ref that each
  // step tests, not the raw pointer. Each step also reads y again, so only x is driven.
  engine::Ref<ui::RectTransform> ref(content);
  tween::Value(from.x, x, kScrollSeconds,
               [ref](float value) {
                 if (ref) ref->SetAnchoredPosition({value, ref->anchoredPosition().y});
               })
      .SetDelay(kScrollDelay)
      .SetLink(content->gameObject());
}

void PlinkoPanel::UpdateBalls() {
  const GameContext& game = Contexts::sharedInstance().game();
  remainingBalls_ = game.hasPlinkoMiniGame() ? game.plinkoMiniGame().remainingBalls : 0;
  OnPropertyChanged("RemainingBalls");
}

void PlinkoPanel::UpdateUndoStatus() {
  const GameEntity* state = Contexts::sharedInstance().game().plinkoMiniGameEntity();
  isUndoAvailable_ = state != nullptr && state->hasPlinkoUndoableScore();
  OnPropertyChanged("IsUndoAvailable");
  // The price is filled in even when no undo is available, so the label has a value from the first
  // appearance on.
  undoCost_ = UIHelper::FormatCurrency("diamond", PlinkoExtensions::GetUndoCost());
  OnPropertyChanged("UndoCost");
}

void PlinkoPanel::UpdateAnimStatus(bool scored) {
  engine::Animation* anim = characterAnim.get();
  if (anim == nullptr) return;
  if (!scored) {
    anim->Play(characterIdleClip);
    return;
  }
  const GameEntity* state = Contexts::sharedInstance().game().plinkoMiniGameEntity();
  // A score of exactly 0 counts as a loss, and so does a missing entity or component. The order
  // matters: the score may be read only after both tests have passed.
  const bool zero = state == nullptr || !state->hasPlinkoUndoableScore() || state->plinkoUndoableScore().score == 0;
  anim->Play(zero ? characterLoseClip : characterWinClip);
  // Queued rather than played, so idle takes over after the reaction instead of cutting it off.
  anim->PlayQueued(characterIdleClip);
}

void PlinkoPanel::Update() { UpdateEyes(); }

void PlinkoPanel::UpdateEyes() {
  engine::GameObject* eyes = characterEyes.get();
  if (eyes == nullptr) return;
  std::vector<GameEntity*> balls;
  Contexts::sharedInstance().game().GetGroup(GameMatcher::PlinkoBall()).GetEntities(balls);
  if (balls.empty()) {
    // An empty board centres the eyes; otherwise they would stay on the spot where the last ball
    // vanished.
    eyes->SetLocalPosition({0, 0, 0});
    return;
  }
  // With several balls in play, the eyes follow only the first one in the group.
  const GameEntity* ball = balls.front();
  // A ball without a view has no position to follow, so the eyes keep their last place for this
  // frame.
  if (!ball->hasView() || !ball->view().controller) return;
  const engine::Vec3 p = ball->view().controller->gameObject()->position();
  // Scales the ball's position into the eyes' range. With a range of 6 by 4, a ball at (2, 10)
  // gives x = 2 * 0.25 * 6 = 3 and y = (10 / 5 - 1) * 4 = 4. A ball at (0, 5) leaves the eyes
  // centred.
  eyes->SetLocalPosition({p.x * 0.25f * characterEyesRange.x, (p.y / 5 - 1) * characterEyesRange.y, 0});
}
