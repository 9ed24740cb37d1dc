/*
 * Presents the goods gathered while the player was away, together with pictures of the equipped
 * pets. OnBeforeAppear rebuilds the pictures and starts the base popup with the total of the
 * materials. RewardedVideo credits the extra goods to the warehouse at once and raises the amounts
 * in the shared properties, which OnBeforeDisappear then uses for the collect animation. Closing
 * therefore credits nothing itself.
 */
#include "screens/island/IdleGainPopup.h"

#include <cmath>
#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/ui/Text.h"

template class UIFrame<IdleGainPopupProperties>;
template class UIPopup<IdleGainPopupProperties>;
template class GainPopup<IdleGainPopupProperties>;

namespace {

std::string PetPicture(const MetaEntity& pet) {
  ConfigEntity* config = nullptr;
  // An empty name tells ShowPets to pass over a pet without an item config.
  if (!pet.hasConfigId() || !ConfigManager::TryGetConfig(pet.configId().id, config) || !config->hasItemConfig())
    return {};
  return config->itemConfig().uiPrefab;
}

}  // namespace

const engine::FieldTable<IdleGainPopup>& IdleGainPopup::Fields() {
  using T = IdleGainPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GainPopup<IdleGainPopupProperties>::Fields())
                                                 .Field("petText", &T::petText)
                                                 .Property("petSlots", &T::PetSlotColumn, &T::SetPetSlotColumn)
                                                 .Property<const std::string&>("PetText", &T::PetText);
  return table;
}

// Fewer pets are drawn larger: 1 pet gives about 1.92, 3 give 1.75 and 12 give 1.
float IdleGainPopup::PetScale(size_t pets) { return 1.0f + (12.0f - static_cast<float>(pets)) / 12.0f; }

void IdleGainPopup::ClearPets() {
  // A reference may have lost its object already, so each is checked before it is destroyed.
  for (engine::Ref<engine::GameObject>& pet : petGo_)
    if (engine::GameObject* shown = pet.get()) shown->engine().Destroy(shown);
  petGo_.clear();
}

void IdleGainPopup::OnBeforeAppear() {
  // Pictures are not removed on closing, so a reopened popup would stack new ones on the old
  // without this.
  ClearPets();
  ShowPets();
  Begin(properties ? RewardViewModel::TotalAmount(properties->materials) : 0);
}

void IdleGainPopup::ShowPets() {
  const auto& pets = ContextsExtensions::GetEntitiesWithEquippedItem(Contexts::sharedInstance().meta(), "Pet");
  petText_ = pets.size() > 1 ? "pets" : "pet";
  if (pets.size() > 0) {
    for (engine::Ref<engine::GameObject>& slot : petSlots)
      if (slot) slot->SetActive(false);
    // The scale follows the number of equipped pets, including those that end up without a
    // picture.
    const float scale = PetScale(pets.size());
    size_t next = 0;
    for (MetaEntity* pet : pets) {
      const std::string picture = PetPicture(*pet);
      // Skipping before a slot is taken leaves no gap: if the second of three pets has no picture,
      // the third goes into the second usable slot.
      if (picture.empty()) continue;
      while (next < petSlots.size() && !petSlots[next]) ++next;
      // Pets beyond the usable slots are not shown.
      if (next >= petSlots.size()) break;
      engine::GameObject* slot = petSlots[next++].get();
      const ObjectTemplateRef resource = ObjectTemplate::Load(picture);
      engine::GameObject* shown = resource ? resource->Instantiate(slot) : nullptr;
      // The slot is already used up here and stays inactive; the next pet takes the following one.
      if (shown == nullptr) continue;
      shown->SetLocalPosition({0, 0, 0});
      shown->SetLocalScale({scale, scale, scale});
      petGo_.emplace_back(shown);
      slot->SetActive(true);
    }
  }
  ShowPetText();
  OnPropertyChanged("PetText");
}

void IdleGainPopup::ShowPetText() {
  ui::Text* text = petText.get();
  if (text == nullptr) return;
  // The label's own text is both the translation key and the fallback. It is kept from the first
  // showing because SetText below overwrites it, and a later showing would otherwise look up the
  // finished sentence.
  if (petFormat_.empty()) petFormat_ = text->text();
  std::string shown = petFormat_;
  if (!LocalizationPackage::TryGetTranslation(petFormat_, shown)) LocalizationPackage::ReportMissingTerm(petFormat_);
  // Replaces the first placeholder only; a text without one is shown unchanged.
  if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, petText_);
  text->SetText(shown);
}

void IdleGainPopup::RewardedVideo() {
  if (!properties || RewardedWatched()) return;
  // Set before anything is credited, so a second call returns above and cannot add the goods
  // again.
  SetRewardedWatched(true);
  MetaContext& meta = Contexts::sharedInstance().meta();
  double extra = 0;
  for (auto& [id, reward] : properties->materials) {
    if (!reward) continue;
    // Only whole goods are added. An amount of 7.6 puts 7 more into the warehouse, becomes 14.6
    // for the closing animation and adds 7 to the announced extra.
    const double added = std::floor(reward->amount);
    WarehouseExtensions::AddToWarehouse(meta, id, CheckedCast<int32_t>(added));
    reward->amount += added;  // the closing flights carry the doubled amount
    extra += added;
  }
  AnnounceExtra(extra);
}

void IdleGainPopup::OnBeforeDisappear() {
  if (properties) GainPopupEffects::StartCollectAnimation(properties->materials, *gameObject());
}
