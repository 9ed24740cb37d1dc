#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/binding/BindingValue.h"
#include "ui/frames/UIPopup.h"

class DungeonSkillViewModel;

// Between waves: the dungeon stands still while the hero picks one of up to
// three skills to learn or raise.
class DungeonSkillSelectPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DungeonSkillSelectPopup)
 public:
  static constexpr int kOffered = 3;
  static constexpr float kPushBack = 2.5f;
  static constexpr float kPushDuration = 0.5f;
  static constexpr const char* kPushBackVfx = "Prefabs/VFX/Item_Effect_PushBack";

  using Offer = std::pair<std::string, int32_t>;

  // The offered skills with the level each would reach, as [id, level] pairs.
  const BindingValue::List& Skills() const { return skillList_; }
  const std::vector<Offer>& Offers() const { return skills_; }
  // Every skill the hero could take now, in configuration order.
  static std::vector<Offer> Candidates();

  void SelectSkill(DungeonSkillViewModel* skill);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  std::vector<Offer> skills_;
  BindingValue::List skillList_;
  bool paused_ = false;
};

// A skill cell's button: picks the cell's skill in the popup around it.
class DungeonSkillSelectButton final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(DungeonSkillSelectButton)
  void Select();
};
