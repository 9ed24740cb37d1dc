/*
 * Shows the total of the gained materials beside pictures of the equipped pets, and lets one
 * advert per showing add to it. OnBeforeAppear fills the slots, the text and the total;
 * RewardedVideo credits the extra to the warehouse, raises the reward objects themselves and
 * counts the shown total up. OnBeforeDisappear hands those same rewards to CollectAnimation, so
 * the flights include an extra added before closing.
 */
#include "screens/popups/IdleGainPopup.h"

#include <cmath>
#include <memory>
#include <utility>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "game/core/config/ConfigManager.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/rewards/rewards.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr const char* kBoardObject = "Prefabs/UI/FlyingObjects/BoardObject";
constexpr float kCountSeconds = 0.3f;
// The pause follows each launched flight, so the fourth starts about 0.15 seconds after the first;
// null rewards are skipped without a pause.
constexpr float kFlightInterval = 0.05f;

// An empty result means no picture. The tests run in this order because `config` may be
// dereferenced only after the lookup has succeeded.
std::string PetPicture(const MetaEntity& pet) {
  ConfigEntity* config = nullptr;
  if (!pet.hasConfigId() || !ConfigManager::TryGetConfig(pet.configId().id, config) || !config->hasItemConfig())
    return {};
  return config->itemConfig().uiPrefab;
}

}  // namespace

const engine::FieldTable<IdleGainPopup>& IdleGainPopup::Fields() {
  using T = IdleGainPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<IdleGainPopupProperties>::Fields())
                                                 .Field("amountText", &T::amountText)
                                                 .Field("petText", &T::petText)
                                                 .Field("textContainer", &T::textContainer)
                                                 .Field("advertButton", &T::advertButton)
                                                 .Property("petSlots", &T::PetSlotColumn, &T::SetPetSlotColumn)
                                                 .Method("RewardedVideo", &T::RewardedVideo);
  return table;
}

// Fewer pets are drawn larger: 12 give a scale of 1, 6 give 1.5 and a single one about 1.92.
float IdleGainPopup::PetScale(size_t pets) { return 1.0f + (12.0f - static_cast<float>(pets)) / 12.0f; }

void IdleGainPopup::ClearPets() {
  for (engine::Ref<engine::GameObject>& pet : petGo_)
    if (engine::GameObject* shown = pet.get()) shown->engine().Destroy(shown);
  petGo_.clear();
}

void IdleGainPopup::OnBeforeAppear() {
  // The equipped pets may differ from those of the last showing, so the old pictures go before the
  // slots are filled again.
  ClearPets();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const auto& pets = ContextsExtensions::GetEntitiesWithEquippedItem(meta, "Pet");
  if (pets.size() > 0) {
    for (engine::Ref<engine::GameObject>& slot : petSlots)
      if (slot) slot->SetActive(false);
    const float scale = PetScale(pets.size());
    size_t next = 0;
    for (MetaEntity* pet : pets) {
      const std::string picture = PetPicture(*pet);
      // A pet without a picture uses up no slot, so the next one takes its place.
      if (picture.empty()) continue;
      while (next < petSlots.size() && !petSlots[next]) ++next;
      // Pets beyond the usable slots are not shown, though they still count towards the scale.
      if (next >= petSlots.size()) break;
      engine::GameObject* slot = petSlots[next++].get();
      const ObjectTemplateRef resource = ObjectTemplate::Load(picture);
      engine::GameObject* shown = resource ? resource->Instantiate(slot) : nullptr;
      // `next` has already moved on, so a picture that cannot be made leaves its slot hidden and
      // unused.
      if (shown == nullptr) continue;
      shown->SetLocalPosition({0, 0, 0});
      shown->SetLocalScale({scale, scale, scale});
      petGo_.emplace_back(shown);
      slot->SetActive(true);
    }
  }
  petText_ = pets.size() > 1 ? "pets" : "pet";
  ShowPetText();
  currentAmount_ = properties ? RewardViewModel::TotalAmount(properties->materials) : 0;
  ShowAmount(currentAmount_);
  rewardedWatched_ = false;
  if (advertButton) advertButton->SetActive(true);
}

void IdleGainPopup::ShowPetText() {
  ui::Text* text = petText.get();
  if (text == nullptr) return;
  // The label is overwritten below, so its first text is kept as both translation key and fallback
  // format; reading it later would find the finished sentence.
  if (petFormat_.empty()) petFormat_ = text->text();
  std::string shown = petFormat_;
  LocalizationPackage::TryGetTranslation(petFormat_, shown);
  // Just the first placeholder is replaced, all three characters of it: "Your {0}" becomes "Your
  // pets" with two pets equipped.
  if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, petText_);
  text->SetText(shown);
}

void IdleGainPopup::ShowAmount(double amount) {
  amount_ = NumberExtensions::FormatNumber(amount, "0.##");
  if (ui::Text* text = amountText.get()) text->SetText(amount_);
}

void IdleGainPopup::RewardedVideo() {
  // Keeps a second call in the same showing from crediting the goods again.
  if (!properties || rewardedWatched_) return;
  rewardedWatched_ = true;
  if (advertButton) advertButton->SetActive(false);
  MetaContext& meta = Contexts::sharedInstance().meta();
  double extra = 0;
  for (auto& [id, reward] : properties->materials) {
    if (!reward) continue;
    // The warehouse is given whole numbers: a reward of 7.8 credits 7 and rises to 14.8, and its
    // flight later carries 14.
    const double added = std::floor(reward->amount);
    WarehouseExtensions::AddToWarehouse(meta, id, static_cast<int32_t>(added));
    reward->amount += added;  // the closing flights carry the doubled amount
    extra += added;
  }
  const engine::GameObject* anchor = textContainer ? textContainer.get() : gameObject();
  FlyingObjectHelper::ShowExtraFlyingText("+" + NumberExtensions::FormatNumber(extra, "0.##"),
                                          ShowGenericTooltip::ViewportPoint(*anchor));
  engine::Ref<IdleGainPopup> self(this);
  tween::Value(static_cast<float>(currentAmount_), static_cast<float>(currentAmount_ + extra), kCountSeconds,
               [self](float value) {
                 // Rounds the running value to a whole number, by default with halves going to the
                 // even one, so 2.5 shows 2.
                 if (self) self->ShowAmount(std::nearbyint(value));
               })
      .SetLink(gameObject());
}

void IdleGainPopup::OnBeforeDisappear() {
  if (!properties) return;
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr)
    mono->AttachRoutine(CollectAnimation(properties->materials, ShowGenericTooltip::ViewportPoint(*gameObject())));
}

// The arguments are taken by value because a coroutine keeps its own copies across each co_await,
// while references could dangle once the popup is gone.
engine::Routine IdleGainPopup::CollectAnimation(std::vector<RewardViewModel::Reward> materials, engine::Vec3 start) {
  for (const auto& [id, reward] : materials) {
    if (!reward) continue;
    auto flight = std::make_shared<BoardFlyingObjectData>(kBoardObject);
    flight->objectId = id;
    flight->amount = static_cast<int32_t>(reward->amount);
    flight->startViewportPosition = start;
    flight->targetId = "UpgradePlant";
    flight->layer = "UnderPopups";
    flight->onReached = [] { CollectibleEffects::PlayAudio("Barn-Veggie-Fly"); };
    CollectibleEffects::Fly(flight);
    co_await engine::WaitForSeconds{kFlightInterval};
  }
}
