#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The hero's character: its animator and the names of its parameters, and
// the mark it wears while the bot drives.
class HeroView final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(HeroView)
  engine::Ref<engine::Animator> anim;
  std::string hasMountBool = "hasMount";
  std::string movingBool = "moving";
  std::string harvestTrigger = "harvest";
  std::string swimmingBool = "swimming";
  std::string swimmingTypeBool = "swimmingType";
  engine::Ref<engine::GameObject> botObject;
  engine::Ref<engine::SpriteRenderer> botSprite;
  engine::Ref<engine::GameObject> botTimer;

  // Shown exactly while `on`; with the world's bot look, its mask sprite.
  void SetBotStatus(bool on);
  void SetBool(const std::string& parameter, bool value);
  void SetTrigger(const std::string& parameter);
};

// The hero's mount: its animator, its walk parameter and where the
// character sits.
class MountView final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(MountView)
  engine::Ref<engine::Animator> anim;
  std::string movingBool = "moving";
  engine::Ref<engine::GameObject> sitContainer;

  void SetMoving(bool moving);
};

// A node of the hero's templates that shows nothing itself: a container, a
// seat, a pivot. Without art of its own it draws no placeholder.
class HeroPart final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(HeroPart)
};
