#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/utils/EnumExtensions.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

class HeroSkinController;
class ListController;
class MetaEntity;
class VelkVirtualGridLayoutGroup;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui

// The hero's equipment: the dressed hero on the worn mount beside the worn
// pet, unworn farming and dungeon gear in two tabs with a sort order the
// player cycles, the blueprints of each tab, the dungeon hero's damage and
// health, and the badges that say where an upgrade, a better item or a merge
// waits. It watches the items and never changes one.
class GearPopup final : public UIPopup<UIPopupProperties>,
                        public IAnyNewItemListener,
                        public IAnyItemRemovedListener,
                        public IAnyEquippedItemListener,
                        public IAnyEquippedItemRemovedListener,
                        public IAnyItemListener,
                        public IAnyNewItemRemovedListener,
                        public IAnyMetaFeatureUnlockListener {
  ENGINE_REFLECT(GearPopup)
 public:
  enum class SortType : int32_t { Rarity = 0, Level = 1, Slot = 2 };
  enum class Tab : int32_t { Farming = 0, Dungeon = 1 };
  using Items = std::vector<entities::EntityHandle<MetaEntity>>;

  // The cells of the shown tab's unworn items; may be unset. The grid makes
  // cells only for the rows in view, so a long list opens as fast as a short
  // one, and reuses them as the list scrolls.
  engine::Ref<ListController> itemList;
  engine::Ref<VelkVirtualGridLayoutGroup> itemGrid;
  // Parents of the worn mount's and pet's figures.
  engine::Ref<engine::GameObject> mountContainer;
  engine::Ref<engine::GameObject> petContainer;
  // The hero figure, which sits higher while it rides.
  engine::Ref<ui::RectTransform> heroContainer;
  engine::Ref<HeroSkinController> skinController;
  engine::Vec2 heroPositionWithMount{0, 0};
  engine::Vec2 heroPositionWithoutMount{0, 0};
  engine::Ref<ui::ScrollRect> scrollRect;

  const Items& UnequippedFarmingItems() const { return farming_; }
  const Items& UnequippedDungeonItems() const { return dungeon_; }
  const Items& UnequippedMounts() const { return mounts_; }
  const Items& UnequippedPets() const { return pets_; }
  std::vector<EntityValue*> UnequippedFarmingItemValues() const { return farmingValues_.Values(); }
  std::vector<EntityValue*> UnequippedDungeonItemValues() const { return dungeonValues_.Values(); }
  std::vector<EntityValue*> UnequippedMountValues() const { return mountValues_.Values(); }
  std::vector<EntityValue*> UnequippedPetValues() const { return petValues_.Values(); }
  // The shown tab's unworn items, the entries of the card grid; none while hidden.
  std::vector<EntityValue*> ShownItemValues() const;
  const std::vector<std::string>& FarmingBlueprints() const { return farmingBlueprints_; }
  const std::vector<std::string>& DungeonBlueprints() const { return dungeonBlueprints_; }
  bool HasMount() const { return !mounts_.empty(); }
  bool HasPet() const { return !pets_.empty(); }
  bool IsMountUnlocked() const { return isMountUnlocked_; }
  bool IsPetUnlocked() const { return isPetUnlocked_; }
  bool IsDungeonUnlocked() const { return isDungeonUnlocked_; }
  bool CanMergeItem() const { return canMergeItem_; }
  SortType Sort() const { return sort_; }
  const std::string& SortName() const { return sortName_; }
  bool HasNewSkin() const { return hasNewSkin_; }
  bool HasBetterPetOrCanMerge() const { return hasBetterPet_; }
  bool HasBetterMountOrCanMerge() const { return hasBetterMount_; }
  bool HasFarmingNotification() const { return hasFarmingNotification_; }
  bool HasDungeonNotification() const { return hasDungeonNotification_; }
  const std::string& Damage() const { return damage_; }
  const std::string& Health() const { return health_; }
  Tab CurrentTab() const { return tab_; }
  bool IsFarmingTab() const { return tab_ == Tab::Farming; }
  // How often the lists were rebuilt since the popup was shown.
  int32_t rebuilds() const { return rebuilds_; }
  engine::GameObject* mountFigure() const { return mount_.figure.get(); }
  engine::GameObject* petFigure() const { return pet_.figure.get(); }

  void ChangeSortType();
  void ChangeTab(int32_t tab);
  void ShowFarmingTab() { ChangeTab(0); }
  void ShowDungeonTab() { ChangeTab(1); }
  void OpenMergePopup();
  void OpenSkinsPopup();
  void OpenPetsPopup();
  void OpenMountsPopup();
  // A worn slot's tap: what fits slot 0 of `type`, with what it holds now.
  void OpenEquipPopup(const std::string& type);
  // Scrolls the list to the heading `rect`; an absent or hidden one does nothing.
  void FocusOnCategory(engine::Ref<ui::RectTransform> rect);

  void OnAnyNewItem(MetaEntity* entity) override;
  void OnAnyItemRemoved(MetaEntity* entity) override;
  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;
  void OnAnyItem(MetaEntity* entity, int32_t piece, int32_t level, ItemRarity rarity) override;
  void OnAnyNewItemRemoved(MetaEntity* entity) override;
  void OnAnyMetaFeatureUnlock(MetaEntity* entity, const std::vector<std::string>& unlockedFeatures) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void LateUpdate() override;
  // Hidden under the popups it opens, shown again when they close.
  void OnFocus() override;
  void OnFocusLost() override;

 private:
  void UpdateItems();
  void UpdateSorting();
  void UpdateBlueprints();
  void UpdateMergeStatus();
  void UpdateItemStatus();
  void UpdatePetAndMountStatus();
  void UpdateLockStatus();
  void UpdateNewSkin();
  void UpdateStats();
  void UpdateFigures();
  void ShowList();
  void Raise(bool& field, bool value, const char* name);

  // A worn item's figure and the item it shows.
  struct Figure {
    engine::Ref<engine::GameObject> figure;
    std::string configId;
  };
  void UpdateFigure(Figure& shown, const char* slotType, engine::GameObject* container);

  entities::EntityHandle<MetaEntity> listener_;
  Figure mount_, pet_;
  Items farming_, dungeon_, mounts_, pets_;
  BoundEntities farmingValues_, dungeonValues_, mountValues_, petValues_;
  std::vector<std::string> farmingBlueprints_, dungeonBlueprints_;
  bool isMountUnlocked_ = false;
  bool isPetUnlocked_ = false;
  bool isDungeonUnlocked_ = false;
  bool canMergeItem_ = false;
  SortType sort_ = SortType::Level;
  std::string sortName_;
  bool hasNewSkin_ = false;
  bool hasBetterPet_ = false;
  bool hasBetterMount_ = false;
  bool hasFarmingNotification_ = false;
  bool hasDungeonNotification_ = false;
  std::string damage_, health_;
  Tab tab_ = Tab::Farming;
  bool updateItemList_ = false;
  bool shown_ = false;
  int32_t rebuilds_ = 0;
};

template <>
struct EnumValueList<GearPopup::SortType> {
  static constexpr GearPopup::SortType values[] = {GearPopup::SortType::Rarity, GearPopup::SortType::Level,
                                                   GearPopup::SortType::Slot};
};
