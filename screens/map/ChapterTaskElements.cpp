/*
 * Runs the rows of the chapter task list and the node that previews a reward. A row is filled from
 * its task entity but keeps only the task's id, which it uses to find the entity again when its
 * button is pressed. Hiding plays a clip, waits for its length on a timer and then hands control
 * to the caller's completion. Paying is only requested here, by putting a component on the task
 * entity, after which the enclosing popup closes.
 */
#include "screens/map/ChapterTaskElements.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "screens/map/ChapterPopups.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/UIHelper.h"

namespace {

// The action is taken by value so that it lives in the coroutine while it waits. At zero seconds
// or less it runs without suspending.
engine::Routine Wait(float seconds, std::function<void()> action) {
  if (seconds > 0) co_await engine::WaitForSeconds{seconds};
  action();
}

}  // namespace

void ChapterTaskTimers::AfterSeconds(float seconds, std::function<void()> action) {
  // The locator is tested first, so the service is not asked for before the services exist.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr) {
    mono->AttachRoutine(Wait(seconds, std::move(action)));
    return;
  }
  // Without the services (tools, tests) a tween's scaled time keeps the wait.
  tween::Value(0, 1, seconds, [](float) {}).OnComplete(std::move(action));
}

const engine::FieldTable<UIChapterTaskElement>& UIChapterTaskElement::Fields() {
  using T = UIChapterTaskElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("buttonPosition", &T::buttonPosition)
                                                 .Field("nameText", &T::nameText)
                                                 .Field("costText", &T::costText)
                                                 .Field("anim", &T::anim)
                                                 .Field("appearClip", &T::appearClip)
                                                 .Field("appearedClip", &T::appearedClip)
                                                 .Field("disappearClip", &T::disappearClip)
                                                 .Method("Complete", &T::Complete)
                                                 .Method("AppearedClip", &T::AppearedClip);
  return table;
}

void UIChapterTaskElement::Show(const GameEntity& task, bool animate) {
  id_ = task.hasUniqueId() ? task.uniqueId().id : std::string();
  const ChapterTaskComponent& data = task.chapterTask();
  if (nameText) nameText->SetText(UIHelper::Translate(data.name));
  if (costText) costText->SetText(UIHelper::FormatCurrency(data.unlockCurrency, data.unlockCost));
  // A row that is not animated goes straight to its settled clip, with no appear movement.
  Play(animate ? appearClip : appearedClip);
}

void UIChapterTaskElement::AppearedClip() {
  if (!disappearing_) Play(appearedClip);
}

void UIChapterTaskElement::Hide(std::function<void()> completion) {
  if (disappearing_) return;
  // Set before the clip plays, so that from here on AppearedClip cannot replace the leaving clip
  // and another Hide returns early.
  disappearing_ = true;
  Play(disappearClip);
  const engine::AnimationClip* clip = anim ? anim->GetClip(disappearClip) : nullptr;
  // Without an animation or a matching clip the wait is zero, and the hide still goes through the
  // timer.
  const float seconds = clip ? clip->length() : 0.0f;
  engine::Ref<UIChapterTaskElement> self(this);
  // The timer outlasts the row, so the row is tested when the time is up. If it is gone by then,
  // the completion does not run.
  auto finish = [self, completion = std::move(completion)]() mutable {
    if (self) self->FinishHide(std::move(completion));
  };
  ChapterTaskTimers::AfterSeconds(seconds, std::move(finish));
}

void UIChapterTaskElement::FinishHide(std::function<void()> completion) {
  gameObject()->SetActive(false);
  if (completion) completion();
  // Cleared last, so the row still counts as leaving while the completion runs.
  disappearing_ = false;
}

void UIChapterTaskElement::Complete() {
  // Looked up by id at the press, because the task may have gone or changed since the row was
  // shown.
  GameEntity* task = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().game(), id_);
  if (task == nullptr || !task->hasChapterTask()) return;
  const ChapterTaskComponent& data = task->chapterTask();
  // The price is checked against the present balance, but nothing is deducted in this method.
  if (!CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), data.unlockCurrency, data.unlockCost)) return;
  // The button's place on screen goes along with the request; without a button the middle of the
  // viewport, 0.5 by 0.5, is used.
  const engine::Vec3 viewport =
      buttonPosition ? ShowGenericTooltip::ViewportPoint(*buttonPosition) : engine::Vec3{0.5f, 0.5f, 0};
  task->ReplaceCompleteChapterTask(engine::Vec2{viewport.x, viewport.y});
  // A row outside a tasks popup still makes its request; there is just no popup to close.
  if (auto* popup = gameObject()->GetComponentInParent<ChapterTasksPopup>()) popup->OnTaskRequested();
}

void UIChapterTaskElement::Play(const std::string& clip) {
  if (anim && !clip.empty()) anim->Play(clip);
}

const engine::FieldTable<UIRewardNode>& UIRewardNode::Fields() {
  using T = UIRewardNode;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("preview", &T::preview).Field("title", &T::title).Method("Set", &T::Set);
  return table;
}

void UIRewardNode::Set(const std::string& objectId) {
  if (preview) preview->SetObjectID(objectId);
  ConfigEntity* config = nullptr;
  // With no config or info for the object, the title keeps the text it had.
  if (title && ConfigManager::TryGetConfig(objectId, config) && config->hasInfo())
    title->SetText(UIHelper::Translate(config->info().name));
}
