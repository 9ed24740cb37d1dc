/*
 * Passes a clip name from a direct or reflected call to the referenced player, stopping that
 * player first; without a player the call does nothing.
 */
#include "ui/widgets/LegacyAnimationRunner.h"

#include "platform/engine/Animation.h"

const engine::FieldTable<LegacyAnimationRunner>& LegacyAnimationRunner::Fields() {
  static const engine::FieldTable<LegacyAnimationRunner> table =
      engine::FieldTable<LegacyAnimationRunner>()
          .Field("animation", &LegacyAnimationRunner::animation)
          .Method("Play", &LegacyAnimationRunner::Play);
  return table;
}

void LegacyAnimationRunner::Play(std::string clipName) {
  engine::Animation* player = animation.get();
  if (!player) return;
  player->Stop();
  player->Play(clipName);
}
