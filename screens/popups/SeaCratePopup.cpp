/*
 * Shows the total of a crate's materials and adds a second share when an advert was watched. Watch
 * puts that share into the warehouse at once and starts a count-up that Update carries on frame by
 * frame. Closing finishes the count and creates flights that only illustrate what was granted, so
 * they change no stock.
 */
#include "screens/popups/SeaCratePopup.h"

#include <algorithm>
#include <memory>

#include "ecs/Contexts.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/NumberExtensions.h"

namespace {

constexpr const char* kTotalFormat = "0.##";

}  // namespace

const engine::FieldTable<SeaCratePopup>& SeaCratePopup::Fields() {
  using T = SeaCratePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<SeaCratePopupProperties>::Fields())
                                                 .Field("totalText", &T::totalText)
                                                 .Method("Watch", &T::Watch);
  return table;
}

void SeaCratePopup::OnPropertiesSet() {
  watched_ = false;
  // A negative time means that no count is running; zero or more means Update is advancing one.
  countTime_ = -1;
  ShowTotal(properties ? RewardViewModel::TotalAmount(properties->materials) : 0.0);
}

void SeaCratePopup::ShowTotal(double value) {
  shown_ = value;
  if (ui::Text* text = totalText.get()) text->SetText(NumberExtensions::FormatNumber(value, kTotalFormat));
}

void SeaCratePopup::Watch() {
  if (!properties || watched_) return;
  // Set before anything is granted, so a repeated call in the same showing adds nothing.
  watched_ = true;
  Collect(*properties);
  const double extra = RewardViewModel::TotalAmount(properties->rewardedMaterials);
  FlyingObjectHelper::ShowExtraFlyingText("+" + NumberExtensions::FormatNumber(extra, kTotalFormat),
                                          engine::Vec3{0.5f, 0.5f, 0});
  from_ = shown_;
  to_ = shown_ + extra;
  countTime_ = 0;
}

void SeaCratePopup::Update() {
  if (countTime_ < 0) return;
  // Unscaled time keeps the count moving when the game's time scale is changed or zero.
  countTime_ += engine::GetTime().unscaledDeltaTime;
  // Capped at 1 so a long frame cannot overshoot. Counting from 20 to 30, 0.15 s of the 0.3 s
  // gives 0.5 and shows 25.
  const float t = std::min(countTime_ / kCountUpSeconds, 1.0f);
  ShowTotal(from_ + (to_ - from_) * t);
  if (t >= 1) countTime_ = -1;
}

void SeaCratePopup::Collect(const SeaCratePopupProperties& properties) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The cast drops any fraction, so 2.7 would add 2; null rewards are skipped.
  for (const auto& [id, reward] : properties.rewardedMaterials)
    if (reward) WarehouseExtensions::AddToWarehouse(meta, id, static_cast<int32_t>(reward->amount));
}

SeaCratePopup::Materials SeaCratePopup::HandedOver(const SeaCratePopupProperties& properties, bool watched) {
  Materials flights = properties.materials;
  if (watched) flights.insert(flights.end(), properties.rewardedMaterials.begin(), properties.rewardedMaterials.end());
  return flights;
}

void SeaCratePopup::OnBeforeDisappear() {
  // Closing in the middle of a count jumps to the final total, so the popup does not leave with a
  // partial number.
  if (countTime_ >= 0) ShowTotal(to_);
  countTime_ = -1;
  if (!properties) return;
  auto* module = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (module == nullptr) return;
  // The warehouse already holds everything; the flights only show it.
  for (const auto& [id, reward] : HandedOver(*properties, watched_)) {
    auto data = std::make_shared<BoardFlyingObjectData>("Prefabs/UI/FlyingObjects/BoardObject");
    data->objectId = id;
    // A pair without a reward still gets a flight, with amount 0.
    data->amount = reward ? static_cast<int32_t>(reward->amount) : 0;
    data->onReached = &FlyingObjectHelper::PlayPlantArrival;
    data->targetId = "Warehouse";
    data->layer = "UnderPopups";
    module->CreateFlyingObject(data);
  }
}
