#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"

class ItemViewModel;
class MetaEntity;
namespace engine {
class Animation;
}
namespace ui {
class ScrollRect;
}

// Compiled once, in TotemsPopup.cpp.
extern template class UIFrame<TotemsPopupProperties>;
extern template class UIPopup<TotemsPopupProperties>;

// One owned totem as its cell is handed it: the item and whether it was
// just obtained.
class TotemEntry final : public engine::Object {
 public:
  TotemEntry(MetaEntity* item, bool isNew) : item(item), isNew(isNew) {}
  entities::EntityHandle<MetaEntity> item;
  bool isNew;
};

// The cell of one totem; its item view shows the picture and name.
class TotemViewModel final : public ViewModelBase {
  ENGINE_REFLECT(TotemViewModel)
  engine::Ref<ItemViewModel> itemViewModel;

  // With a TotemEntry; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const TotemEntry& entry);
  void Destroy() override;

  MetaEntity* Entity() const { return entity_.Get(); }
  EntityValue* ItemValue() const { return entity_.Value(); }
  bool IsNew() const { return isNew_; }

 private:
  BoundEntity entity_;
  bool isNew_ = false;
};

// Every owned totem; those just obtained are marked and play their entrance
// one after another.
class TotemsPopup final : public UIPopup<TotemsPopupProperties> {
  ENGINE_REFLECT(TotemsPopup)
  static constexpr const char* kTotemType = "Totem";
  engine::Ref<ui::ScrollRect> scrollRect;

  // Shows the popup as the totem building does: nothing new.
  static void Open();

  std::vector<engine::Object*> Items() const;
  const std::vector<std::unique_ptr<TotemEntry>>& Entries() const { return items_; }
  // The totem's place among the new ones, in list order; -1 when it is not new.
  int32_t GetIndex(const MetaEntity* totem) const;

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  engine::Routine ScrollToTop();
  std::vector<std::unique_ptr<TotemEntry>> items_;
  // Scratch list for GetIndex.
  mutable std::vector<const MetaEntity*> newList_;
  engine::RoutineHandle scroll_;
};

// Plays a cell's clip once it is bound: idle for an old totem; for a new
// one the disabled look, then the entrance after its turn among the new.
class TotemAnimationController final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(TotemAnimationController)
  engine::Ref<TotemViewModel> totemViewModel;
  engine::Ref<TotemsPopup> totemsPopup;
  engine::Ref<engine::Animation> anim;
  std::string idleClip = "TotemIdle";
  std::string disableClip = "TotemDisabled";
  std::string newClip = "TotemNew";
  float delay = 0.3f;

  void PlayAnimation();

 private:
  engine::Routine PlayNewLater(float seconds);
  engine::RoutineHandle waiting_;
};
