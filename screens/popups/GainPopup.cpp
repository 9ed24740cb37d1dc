/*
 * Supplies the visual side of collecting rewards: rounding for a count-up, a floating text, and a
 * staggered flight of materials. StartCollectAnimation hands the flight routine to the mono
 * service, which runs it over time.
 */
#include "screens/popups/GainPopup.h"

#include <memory>
#include <utility>

#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/CheckedCast.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"

namespace {

constexpr const char* kBoardObject = "Prefabs/UI/FlyingObjects/BoardObject";
constexpr float kFlightInterval = 0.05f;

}  // namespace

namespace GainPopupEffects {

// nearbyint follows the default rounding mode: halves go to the even integer.
double CountUpValue(float value) { return std::nearbyint(static_cast<double>(value)); }

void ShowExtra(const engine::GameObject& anchor, const std::string& text) {
  FlyingObjectHelper::ShowExtraFlyingText(text, ShowGenericTooltip::ViewportPoint(anchor));
}

// Parameters are taken by value because the routine is suspended between flights and outlives the
// caller's arguments.
engine::Routine CollectAnimation(std::vector<RewardViewModel::Reward> materials, engine::Vec3 start) {
  for (const auto& [id, reward] : materials) {
    // An empty reward is skipped without using up an interval.
    if (!reward) continue;
    auto flight = std::make_shared<BoardFlyingObjectData>(kBoardObject);
    flight->objectId = id;
    flight->amount = CheckedCast<int32_t>(reward->amount);
    flight->startViewportPosition = start;
    flight->targetId = "UpgradePlant";
    flight->layer = "UnderPopups";
    flight->onReached = [] { CollectibleEffects::PlayAudio("Barn-Veggie-Fly"); };
    CollectibleEffects::Fly(flight);
    // Spaces the flights: three rewards start at about 0, 0.05 and 0.1 seconds.
    co_await engine::WaitForSeconds{kFlightInterval};
  }
}

void StartCollectAnimation(std::vector<RewardViewModel::Reward> materials, const engine::GameObject& popup) {
  if (materials.empty()) return;
  // The locator is checked first, and without a service the animation is simply left out. The
  // popup's position is computed up front, so the routine keeps no reference to the popup.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr)
    mono->AttachRoutine(CollectAnimation(std::move(materials), ShowGenericTooltip::ViewportPoint(popup)));
}

}  // namespace GainPopupEffects
