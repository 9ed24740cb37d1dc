/*
 * Keeps a pooled object for each equipped skin type in its container and lends some of its parts
 * to other containers on the character. Init registers for equipment events and fills
 * currentSkins_, the map that the other methods share. Each event runs UpdateSkin, which compares
 * item ids and calls Show or Clear where something changed. Lent parts have to return to their
 * object before it goes back to the pool.
 */
#include "game/world/hero/HeroSkinController.h"

#include <array>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr std::array<std::pair<const char*, SubSkinPart>, 6> kParts = {{
    {"ArmLeft", SubSkinPart::ArmLeft},
    {"ArmRight", SubSkinPart::ArmRight},
    {"OverHand", SubSkinPart::OverHand},
    {"BackpackStrapLeft", SubSkinPart::BackpackStrapLeft},
    {"BackpackStrapRight", SubSkinPart::BackpackStrapRight},
    {"BehindOfCharacter", SubSkinPart::BehindOfCharacter},
}};

// Resets the local transform as well as the parent, so that an offset from the template or an
// earlier seat does not shift the object in its new place.
void Seat(engine::GameObject& object, engine::GameObject* parent) {
  object.SetParent(parent, false);
  object.SetLocalPosition({0, 0, 0});
  object.SetLocalRotation(0);
  object.SetLocalScale(engine::Vec3::One());
}

}  // namespace

std::optional<SubSkinPart> ParseSubSkinPart(std::string_view name) {
  for (const auto& [text, part] : kParts)
    if (name == text) return part;
  return std::nullopt;
}

const engine::FieldTable<HeroSkin>& HeroSkin::Fields() {
  using T = HeroSkin;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("subPartIds", &T::subPartIds).Field("subPartObjects", &T::subPartObjects);
  return table;
}

std::vector<HeroSkin::SubSkin> HeroSkin::subParts() const {
  std::vector<SubSkin> parts;
  // Pairs the lists by index up to the shorter one: three names with two objects give two parts at
  // most.
  for (size_t i = 0; i < subPartIds.size() && i < subPartObjects.size(); ++i) {
    const std::optional<SubSkinPart> part = ParseSubSkinPart(subPartIds[i]);
    if (!part) {
      Dbg::LogWarning("Skin part \"" + subPartIds[i] + "\" is not a part of the character; it stays on the skin");
      continue;
    }
    parts.push_back({*part, subPartObjects[i]});
  }
  return parts;
}

const engine::FieldTable<HeroSkinController>& HeroSkinController::Fields() {
  using T = HeroSkinController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("ui", &T::ui)
                                                 .Field("skinIds", &T::skinIds)
                                                 .Field("skinObjects", &T::skinObjects)
                                                 .Field("subContainerIds", &T::subContainerIds)
                                                 .Field("subContainerObjects", &T::subContainerObjects);
  return table;
}

std::vector<HeroSkinController::SkinContainer> HeroSkinController::SkinContainers() const {
  std::vector<SkinContainer> containers;
  for (size_t i = 0; i < skinIds.size() && i < skinObjects.size(); ++i)
    containers.push_back({skinIds[i], skinObjects[i], {}});
  for (size_t i = 0; i < subContainerIds.size() && i < subContainerObjects.size(); ++i) {
    const std::string& text = subContainerIds[i];
    const size_t colon = text.find(':');
    // "Skin_Backpack:BackpackStrapLeft" splits into the container id "Skin_Backpack" and the part
    // BackpackStrapLeft. Text without a colon, or with an unknown part, gives no part and ends in
    // the warning below.
    const std::optional<SubSkinPart> part =
        colon == std::string::npos ? std::nullopt : ParseSubSkinPart(std::string_view(text).substr(colon + 1));
    bool placed = false;
    for (SkinContainer& c : containers)
      if (part && c.id == text.substr(0, colon)) {
        c.subContainers.push_back({*part, subContainerObjects[i]});
        placed = true;
      }
    if (!placed) Dbg::LogWarning("Skin sub-container \"" + text + "\" names no skin container and part; left out");
  }
  return containers;
}

void HeroSkinController::Init() {
  // Init may run again: the handle keeps a second listener entity from being registered.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
    listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Filled only while empty, so a repeated Init does not lose track of the objects already shown.
  if (currentSkins_.empty())
    for (const SkinContainer& c : SkinContainers()) {
      SkinData& skin = currentSkins_[c.id];
      skin.container = c.container;
      for (const SubContainer& sub : c.subContainers) skin.subContainers[sub.id] = sub.container;
    }
  // The events report later changes only, so what is equipped now has to be put on here.
  UpdateSkin();
}

// Ends the equipment events by destroying the entity that carries them. The shown skins stay in
// currentSkins_, and the emptied handle lets a later Init register anew.
void HeroSkinController::Destroy() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void HeroSkinController::OnDestroy() { Destroy(); }

void HeroSkinController::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) { UpdateSkin(); }

void HeroSkinController::OnAnyEquippedItemRemoved(MetaEntity*) { UpdateSkin(); }

void HeroSkinController::UpdateSkin() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (const char* type : kSkinTypes) {
    MetaEntity* item = ContextsExtensions::GetEntityWithEquippedItem(meta, type, 0, true);
    auto shown = currentSkins_.find(type);
    if (item == nullptr) {
      if (shown != currentSkins_.end()) Clear(shown->second);
      continue;
    }
    const std::string id = item->hasUniqueId() ? item->uniqueId().id : std::string();
    // An event for one slot passes through here for all the skin types, and this leaves unchanged
    // ones alone. The test for `go` makes a type whose object is missing try again even when the
    // ids match.
    if (shown != currentSkins_.end() && shown->second.go && shown->second.itemId == id) continue;
    Show(type, *item);
  }
}

void HeroSkinController::Clear(SkinData& skin) {
  skin.itemId.clear();
  engine::GameObject* go = skin.go.get();
  // The skin's object no longer exists, so there is nothing to give the parts back to or to pool;
  // they are only forgotten.
  if (go == nullptr) {
    skin.subGos.clear();
    return;
  }
  // This must come before pooling: otherwise the object would return to the pool without its lent
  // parts, and those would stay on the character.
  for (const auto& part : skin.subGos)
    if (part) part->SetParent(go, false);
  skin.subGos.clear();
  SceneObjectPool::Instance().PoolSceneObject(go);
  skin.go = nullptr;
}

void HeroSkinController::Show(const std::string& type, MetaEntity& item) {
  SkinData& skin = currentSkins_[type];
  // The old skin goes first, which also empties itemId and `go`. If a return below is taken, the
  // type stays bare and the next UpdateSkin tries it again.
  Clear(skin);
  // A type without a container of its own (the shirt) sits on the character.
  if (!skin.container) skin.container = gameObject();
  const ConfigEntity* config = item.hasConfigId() ? ConfigManager::GetConfig(item.configId().id) : nullptr;
  if (config == nullptr) return;
  // The preview and the world read their template from different components, and a missing
  // component counts as an empty path.
  const std::string path = ui ? (config->hasItemConfig() ? config->itemConfig().uiPrefab : std::string())
                              : (config->hasPrefab() ? config->prefab().path : std::string());
  if (path.empty()) {
    Dbg::LogError("Skin item " + config->uniqueId().id + " has no template to show");
    return;
  }
  engine::GameObject* go = SceneObjectPool::Instance().GetSceneObject(path);
  if (go == nullptr) return;
  skin.go = go;
  skin.itemId = item.hasUniqueId() ? item.uniqueId().id : std::string();
  Seat(*go, skin.container.get());
  go->SetActive(true);
  if (const HeroSkin* parts = go->GetComponent<HeroSkin>())
    for (const HeroSkin::SubSkin& part : parts->subParts()) {
      auto at = skin.subContainers.find(part.id);
      // A part with no container on this character stays where it is on the skin's object.
      if (at == skin.subContainers.end() || !at->second || !part.go) continue;
      Seat(*part.go, at->second.get());
      // Clear finds the lent parts through this list.
      skin.subGos.push_back(part.go);
    }
}
