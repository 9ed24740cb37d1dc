#pragma once

#include <vector>

#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

class ListController;
class MetaEntity;

// Every owned pet, worn or not, rarest first, as it stood when opened.
class MyPetsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(MyPetsPopup)
 public:
  using Items = std::vector<entities::EntityHandle<MetaEntity>>;
  engine::Ref<ListController> itemList;
  const Items& Pets() const { return pets_; }
  std::vector<EntityValue*> PetValues() const { return values_.Values(); }

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;

 private:
  Items pets_;
  BoundEntities values_;
};

// Every owned mount, worn or not, rarest first, as it stood when opened.
class MyMountsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(MyMountsPopup)
 public:
  using Items = std::vector<entities::EntityHandle<MetaEntity>>;
  engine::Ref<ListController> itemList;
  const Items& Mounts() const { return mounts_; }
  std::vector<EntityValue*> MountValues() const { return values_.Values(); }

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;

 private:
  Items mounts_;
  BoundEntities values_;
};
