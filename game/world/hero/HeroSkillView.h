#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class HeroUpgradesPopup;
namespace engine {
class GameObject;
}

// The tooltip of one skill in the hero-upgrades popup. The popup keeps the
// one open tooltip: opening another closes it, and a second tap on the same
// skill closes its own.
class HeroSkillView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(HeroSkillView)
  engine::Ref<HeroUpgradesPopup> popup;
  // The tooltip's object; this view's own object when unset.
  engine::Ref<engine::GameObject> tooltip;

  void OpenTooltip();
  void CloseTooltip();
};
