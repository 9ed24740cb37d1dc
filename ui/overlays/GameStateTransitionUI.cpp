/*
 * Shows one transition screen at a time and reports when its clip has ended. AnimateAppear picks
 * the screen by id and AnimateDisappear takes it down; both get the clip's length from Play and
 * hand it with a callback to StartWait. Both also call StopWait before that, so at most one wait
 * is pending and a cancelled one never calls back.
 */
#include "ui/overlays/GameStateTransitionUI.h"

#include <utility>

#include "framework/utils/Dbg.h"

const engine::FieldTable<GameStateTransitionUI>& GameStateTransitionUI::Fields() {
  using T = GameStateTransitionUI;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIModule::Fields())
          .Property("transitions.id", &T::IdColumn, &T::SetIdColumn)
          .Property("transitions.go", &T::GoColumn, &T::SetGoColumn)
          .Property("transitions.anim", &T::AnimColumn, &T::SetAnimColumn)
          .Property("transitions.appearClipName", &T::AppearColumn, &T::SetAppearColumn)
          .Property("transitions.disappearClipName", &T::DisappearColumn, &T::SetDisappearColumn);
  return table;
}

template <class M>
std::vector<M> GameStateTransitionUI::Column(M Data::*member) const {
  std::vector<M> column;
  for (const Data& data : transitions) column.push_back(data.*member);
  return column;
}

template <class M>
void GameStateTransitionUI::SetColumn(M Data::*member, const std::vector<M>& column) {
  // Columns arrive one by one, so the list grows to the longest and never shrinks: 3 ids followed
  // by 2 clip names leave 3 entries, the last with its clip name untouched.
  if (transitions.size() < column.size()) transitions.resize(column.size());
  for (size_t i = 0; i < column.size(); ++i) transitions[i].*member = column[i];
}

void GameStateTransitionUI::AnimateAppear(Callback onComplete, const std::string& transitionId) {
  current_ = -1;
  // The walk goes on to the end so that every other screen is switched off; if two share the id,
  // the last becomes current.
  for (size_t i = 0; i < transitions.size(); ++i) {
    const bool match = transitions[i].id == transitionId;
    if (transitions[i].go) transitions[i].go->SetActive(match);
    if (match) current_ = static_cast<int>(i);
  }
  StopWait();
  appeared_ = true;
  if (current_ < 0) {
    // A state change must not stall behind a screen that does not exist.
    gameObject()->SetActive(false);
    if (!transitionId.empty())
      Dbg::LogWarning("GameStateTransitionUI: no transition with the id \"" + transitionId + "\"; completing at once");
    if (onComplete) onComplete();
    return;
  }
  // Must come before StartWait, which would complete at once on an inactive module.
  gameObject()->SetActive(true);
  const Data& data = transitions[current_];
  StartWait(Play(&data, data.appearClipName), std::move(onComplete));
}

void GameStateTransitionUI::AnimateDisappear(Callback onComplete) {
  StopWait();
  // Read before current_ is reset, as the lookup goes by that index.
  const Data* data = currentTransition();
  current_ = -1;
  const bool appeared = std::exchange(appeared_, false);
  if (data == nullptr) {
    if (!appeared) Dbg::LogWarning("GameStateTransitionUI: no transition is shown to disappear; completing at once");
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
    return;
  }
  const float seconds = Play(data, data->disappearClipName);
  // The module is hidden before the callback runs, so an appear started by the callback is not
  // hidden again.
  StartWait(seconds, [this, onComplete = std::move(onComplete)] {
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
}

float GameStateTransitionUI::Play(const Data* data, const std::string& clipName) {
  engine::Animation* player = data->anim.get();
  const engine::AnimationClip* clip = player != nullptr ? player->GetClip(clipName) : nullptr;
  if (clip == nullptr) {
    Dbg::LogWarning("GameStateTransitionUI: the transition \"" + data->id + "\" has no clip \"" + clipName +
                    "\" to play; completing at once");
    return 0;
  }
  player->Play(clipName);
  return clip->length();
}

void GameStateTransitionUI::StopWait() {
  if (coroutine_) StopRoutine(std::exchange(coroutine_, {}));
}

void GameStateTransitionUI::StartWait(float seconds, Callback then) {
  // Routines of an inactive object never run: a wait there would never end.
  if (seconds <= 0 || !gameObject()->activeInHierarchy()) {
    if (then) then();
    return;
  }
  // The number tells Wait, when it ends, whether coroutine_ still belongs to it.
  const uint64_t run = ++runs_;
  coroutine_ = StartRoutine(Wait(seconds, std::move(then), run));
}

engine::Routine GameStateTransitionUI::Wait(float seconds, Callback then, uint64_t run) {
  co_await engine::WaitForSeconds{seconds};
  // Cleared before the callback, which may start a wait of its own; clearing afterwards would lose
  // the new handle.
  if (runs_ == run) coroutine_ = {};
  if (then) then();
}
