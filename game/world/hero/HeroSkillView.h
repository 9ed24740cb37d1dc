#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class HeroSkillView;
class UIBase;
namespace engine {
class GameObject;
}

// What keeps the one open skill tooltip: the hero-upgrades popup.
class IHeroSkillTooltips {
 public:
  virtual HeroSkillView* CurrentTooltip() const = 0;
  virtual void SetCurrentTooltip(HeroSkillView* tooltip) = 0;

 protected:
  ~IHeroSkillTooltips() = default;
};

// The tooltip of one skill in the hero-upgrades popup. The popup keeps the
// one open tooltip: opening another closes it, and a second tap on the same
// skill closes its own.
class HeroSkillView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(HeroSkillView)
  // The popup; one that keeps no tooltips counts as none.
  engine::Ref<UIBase> popup;
  // The tooltip's object; this view's own object when unset.
  engine::Ref<engine::GameObject> tooltip;

  void OpenTooltip();
  void CloseTooltip();
};
