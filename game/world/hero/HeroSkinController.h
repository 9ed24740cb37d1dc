#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}

// Where the parts of a skin that belong elsewhere on the character go: a
// backpack's straps over the shoulders, a tool in the hand.
enum class SubSkinPart : int32_t {
  ArmLeft,
  ArmRight,
  OverHand,
  BackpackStrapLeft,
  BackpackStrapRight,
  BehindOfCharacter
};
std::optional<SubSkinPart> ParseSubSkinPart(std::string_view name);

// On a skin item's template: its parts that move to the character's
// sub-containers. In scene files the parallel lists "subPartIds" (part
// names) and "subPartObjects".
class HeroSkin final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(HeroSkin)
  struct SubSkin {
    SubSkinPart id = SubSkinPart::ArmLeft;
    engine::Ref<engine::GameObject> go;
  };
  std::vector<SubSkin> subParts() const;

  std::vector<std::string> subPartIds;
  std::vector<engine::Ref<engine::GameObject>> subPartObjects;
};

// Dresses the character in the equipped skins, one per skin type, each in
// its container, and follows the equipment. In scene files the skin
// containers are the parallel lists "skinIds" and "skinObjects", their
// sub-containers "subContainerIds" ("Skin_Backpack:BackpackStrapLeft") and
// "subContainerObjects". A UI preview (`ui`) shows the items' UI templates.
class HeroSkinController final : public engine::Behaviour,
                                 public engine::Reflectable,
                                 public IAnyEquippedItemListener,
                                 public IAnyEquippedItemRemovedListener,
                                 public engine::IUnseen {
  ENGINE_REFLECT(HeroSkinController)
  struct SubContainer {
    SubSkinPart id = SubSkinPart::ArmLeft;
    engine::Ref<engine::GameObject> container;
  };
  struct SkinContainer {
    std::string id;
    engine::Ref<engine::GameObject> container;
    std::vector<SubContainer> subContainers;
  };
  struct SkinData {
    std::map<SubSkinPart, engine::Ref<engine::GameObject>> subContainers;
    std::vector<engine::Ref<engine::GameObject>> subGos;
    engine::Ref<engine::GameObject> container;
    std::string itemId;
    engine::Ref<engine::GameObject> go;
  };

  // The skin types in the order they are dressed.
  static constexpr const char* kSkinTypes[] = {"Skin_Hat", "Skin_Tool", "Skin_Shirt", "Skin_Backpack"};

  bool ui = false;
  std::vector<std::string> skinIds;
  std::vector<engine::Ref<engine::GameObject>> skinObjects;
  std::vector<std::string> subContainerIds;
  std::vector<engine::Ref<engine::GameObject>> subContainerObjects;

  void Init();
  void Destroy();
  void UpdateSkin();
  const std::map<std::string, SkinData>& currentSkins() const { return currentSkins_; }

  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;

 protected:
  void OnDestroy() override;

 private:
  std::vector<SkinContainer> SkinContainers() const;
  void Clear(SkinData& skin);
  void Show(const std::string& type, MetaEntity& item);

  std::map<std::string, SkinData> currentSkins_;
  entities::EntityHandle<MetaEntity> metaListener_;
};
