/*
 * Plays the animation clip that matches a producer building's state, both when the state changes
 * and when the object is enabled again.
 */
#include "game/island/production/ProducerView.h"

#include "platform/engine/Animation.h"

const engine::FieldTable<ProducerView>& ProducerView::Fields() {
  using T = ProducerView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("anim", &T::anim)
                                                 .Field("lockedClipName", &T::lockedClipName)
                                                 .Field("idleClipName", &T::idleClipName)
                                                 .Field("busyClipName", &T::busyClipName);
  return table;
}

void ProducerView::SetState(State next) {
  state = next;
  Play();
}

void ProducerView::Play() {
  engine::Animation* player = anim.get();
  if (player == nullptr) return;
  const std::string& clip = state == State::Busy ? busyClipName : state == State::Idle ? idleClipName : lockedClipName;
  // An unset name or a clip the animation lacks leaves the current playback alone; SetState has
  // already stored the state, so the next OnEnable tries again.
  if (!clip.empty() && player->GetClip(clip) != nullptr) player->Play(clip);
}
