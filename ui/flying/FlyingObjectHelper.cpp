/*
 * Turns game events such as rewards, spent currency and refused actions into flight records and
 * hands them to the flying object module. Currency, item and plant flights take their asset,
 * target and amounts from the configuration and the reward entry, while all the texts end in
 * ShowText with a viewport position. Positions come from the caller, from a named start, or from
 * the pointer projected through the game camera. Without the module nothing flies.
 */
#include "ui/flying/FlyingObjectHelper.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/camera/ICameraController.h"
#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/input/InputExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/ItemFlyingObjectData.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kDefaultFlyingText = "Prefabs/UI/FlyingObjects/DefaultFlyingText";

// The display name of a configuration entry; empty for an unknown id.
std::string InfoNameOf(const std::string& id) {
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  return config ? InfoExtensions::GetInfoName(*config) : std::string();
}

// The world point under a screen point, through the game camera, raised by
// `offset`; false when the game has no camera.
bool WorldUnderScreenPoint(engine::Vec2 screen, engine::Vec3 offset, engine::Vec3& world) {
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* camera = game.hasCamera() ? game.cameraEntity() : nullptr;
  // Checks the entity, its controller and the camera itself, so a caller that gets true may use
  // the whole chain without testing it again.
  if (!camera || !camera->camera().cameraController || !camera->camera().cameraController->Camera()) {
    engine::Log::Error("A flying text on the game's world needs the game camera");
    return false;
  }
  // The offset is added in world space, so how far it moves the text on screen depends on the
  // camera.
  world = InputExtensions::GetWorldPosition(*camera, {screen.x, screen.y, 0}) + offset;
  return true;
}

// The pointer's world point projected back through the game camera; the
// viewport centre without one.
engine::Vec3 PointerViewportPosition(engine::Vec3 offset) {
  engine::Vec3 world;
  // The offset has no effect in the fallback, which is the plain centre of the viewport.
  if (!WorldUnderScreenPoint(engine::Current().input().mousePosition(), offset, world)) return {0.5f, 0.5f, 0};
  // This chain of pointers needs no checks of its own, since the call above returned true only
  // after testing each of them.
  return Contexts::sharedInstance().game().cameraEntity()->camera().cameraController->Camera()->WorldToViewportPoint(
      world);
}

}  // namespace

void FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2 startViewportPosition, const std::string& currency,
                                                     double amount, const std::string& layer, float scale,
                                                     int particleAmount) {
  // The address of the position selects the scattered start in CreateParticles, so the empty start
  // id is not used.
  CreateParticles(&startViewportPosition, "", currency, amount, layer, scale, particleAmount);
}

void FlyingObjectHelper::CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency,
                                                     double amount, const std::string& layer, float scale) {
  // The null position makes every particle carry the start id instead, and -1 asks for a count
  // derived from the amount.
  CreateParticles(nullptr, startId, currency, amount, layer, scale, -1);
}

// Shared by both public forms. It splits the amount evenly over the particles and gives each its
// own record, because a record also holds the state of its flight.
void FlyingObjectHelper::CreateParticles(const engine::Vec2* startViewportPosition, const std::string& startId,
                                         const std::string& currency, double amount, const std::string& layer,
                                         float scale, int particleAmount) {
  // A negative count means one particle per unit, up to 12: an amount of 5 gives 5 particles worth
  // 1 each, and 120 gives 12 worth 10 each. A count of zero or more is used as it is, without the
  // cap.
  const double n = particleAmount < 0 ? std::min(amount, 12.0) : static_cast<double>(particleAmount);
  // Leaves before the division by n below, and before an amount of zero could log an error about
  // its configuration.
  if (n <= 0) return;
  ConfigEntity* config = ConfigManager::GetConfig(currency);
  // Callers pass currencies only, but an id without a currency configuration
  // would otherwise fly nothing to nowhere without a word.
  if (!config || !config->hasCurrencyConfig()) {
    engine::Log::Error("No currency configuration for the flying currency '" + currency + "'");
    return;
  }
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (!module) return;
  const CurrencyConfigComponent& currencyConfig = config->currencyConfig();
  for (int i = 0; i < n; ++i) {
    auto data = std::make_shared<CurrencyFlyingObjectData>(currencyConfig.floatingImageAsset);
    data->currencyId = currency;
    data->currencyAmount = static_cast<float>(amount / n);
    data->targetId = currencyConfig.floatingImageTarget;
    if (startViewportPosition) {
      // Drawn anew for each particle, so they start scattered around the point instead of on top
      // of each other. The factor is in viewport units: at most 0.075 of the canvas width sideways
      // and 0.075 of its height up or down.
      const engine::Vec2 r = RandomInsideUnitCircle();
      data->startViewportPosition = {startViewportPosition->x + 0.075f * r.x, startViewportPosition->y + 0.075f * r.y,
                                     0};
    } else {
      data->startId = startId;
    }
    data->scale = scale;
    data->layer = layer;
    module->CreateFlyingObject(data, false);
  }
}

void FlyingObjectHelper::CreateFlyingObjects(const RewardHelper_RewardData& rewardData) {
  CreateFlyingObjects(rewardData.currencies);
  CreateFlyingObjects(rewardData.items);
  CreateFlyingObjects(rewardData.materials);
}

void FlyingObjectHelper::CreateFlyingObjects(const OrderedMap<std::string, RewardEntry>& rewards) {
  // Repacks each map entry as a pair, so maps and lists are prepared by the same function.
  for (const auto& [id, entry] : rewards) CreateFlyingObject({id, entry});
}

void FlyingObjectHelper::CreateFlyingObjects(const std::vector<RewardPair>& rewards) {
  for (const RewardPair& reward : rewards) CreateFlyingObject(reward);
}

void FlyingObjectHelper::PlayPlantArrival() {
  // Tools and tests fly without the game's services, and without sound.
  if (GameServices::IsInitialized()) GameServices::EffectHandler()->PlayAudioFromGroup("Barn-Veggie-Fly", -1, 1, 1);
}

// Chooses the flight by the entry's configuration, testing currency, then item, then plant, and
// using only the first that matches. The created records are stored in the entry, which lets its
// holder find the flights that belong to it.
void FlyingObjectHelper::CreateFlyingObject(const RewardPair& reward) {
  const auto& [id, entry] = reward;
  // An entry that is missing cannot hold flights; a caller listed a hole.
  if (!entry) {
    engine::Log::Error("The reward entry '" + id + "' has no data to prepare flights for");
    return;
  }
  std::vector<std::shared_ptr<FlyingObjectData>> flights;
  ConfigEntity* config = ConfigManager::GetConfig(id);
  // An unknown id leaves the module null as well, so the single test below also protects the later
  // uses of the configuration.
  auto* module = config ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  // Called only from the branches where the module is set. The module receives the record here, so
  // its fields have to be filled in before the call.
  auto create = [&](std::shared_ptr<FlyingObjectData> data) {
    module->CreateFlyingObject(data, true);
    flights.push_back(std::move(data));
  };
  if (!module) {
    // Nothing to fly with: the entry is shown without flights.
  } else if (config->hasCurrencyConfig()) {
    const CurrencyConfigComponent& currency = config->currencyConfig();
    // Rewards allow up to 20 particles: an amount of 3 gives 3 worth 1 each, and 100 gives 20
    // worth 5 each. With an amount of zero the loop does not run, so nothing is divided by zero.
    const float n = std::min(static_cast<float>(entry->amount), 20.0f);
    for (int i = 0; i < n; ++i) {
      auto data = std::make_shared<CurrencyFlyingObjectData>(currency.floatingImageAsset);
      data->currencyId = id;
      data->currencyAmount = static_cast<float>(entry->amount / n);
      data->targetId = currency.floatingImageTarget;
      create(std::move(data));
    }
  } else if (config->hasItemConfig()) {
    auto data = std::make_shared<ItemFlyingObjectData>("Prefabs/UI/FlyingObjects/Item");
    data->item = entry->itemEntity;
    data->targetId = "Gear";
    create(std::move(data));
  } else if (config->hasPlantConfig()) {
    auto data = std::make_shared<BoardFlyingObjectData>("Prefabs/UI/FlyingObjects/BoardObject");
    data->objectId = id;
    data->amount = static_cast<int32_t>(entry->amount);
    // This is the board record's own callback, not the base member of the same name, so the base
    // callback stays free for others and runs before the sound.
    data->onReached = &FlyingObjectHelper::PlayPlantArrival;
    data->targetId = "Warehouse";
    data->layer = "UnderPopups";
    create(std::move(data));
  }
  // Replaces the earlier list even when no flight was made, so an entry prepared again does not
  // keep its old records.
  entry->flyingObjects = std::move(flights);
}

// Every text helper here ends in this function. It expects the final wording, so translating and
// formatting are up to the caller, and it sets only a start position, leaving the end and the
// target at their defaults.
void FlyingObjectHelper::ShowText(const std::string& text, engine::Vec3 viewportPosition,
                                  const std::string& assetPath) {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (!module) return;
  auto data = std::make_shared<TextFlyingObjectData>();
  data->assetPath = assetPath;
  data->text = text;
  data->startViewportPosition = viewportPosition;
  module->CreateFlyingObject(data, false);
}

// The string is shown as given, without translation, which suits text that is already formatted.
void FlyingObjectHelper::ShowCurrencySpentFlyingText(const std::string& str, engine::Vec3 offset) {
  ShowText(str, PointerViewportPosition(offset), "Prefabs/UI/FlyingObjects/CurrencySpentFlyingText");
}

// Treats the string as a term and translates it, unlike ShowExtraFlyingText, which shows its
// string unchanged.
void FlyingObjectHelper::ShowFlyingTextViewport(const std::string& str, engine::Vec3 viewportPosition) {
  ShowText(UIHelper::Translate(str), viewportPosition, kDefaultFlyingText);
}

void FlyingObjectHelper::ShowExtraFlyingText(const std::string& str, engine::Vec3 viewportPosition) {
  ShowText(str, viewportPosition, "Prefabs/UI/FlyingObjects/OrangeDefaultFlyingText");
}

// Also translates its string, but places the text at the pointer, or at the viewport centre when
// there is no game camera.
void FlyingObjectHelper::ShowFlyingTextOnClick(const std::string& str, engine::Vec3 offset) {
  ShowText(UIHelper::Translate(str), PointerViewportPosition(offset), kDefaultFlyingText);
}

namespace {

// A translated format with its values; the format as it is, with an error,
// when a translation does not fit them.
template <size_t N>
std::string FormattedTerm(const char* term, const std::array<FormatArgument, N>& values) {
  // Translated before formatting, because the placeholders belong to the translated text and may
  // differ between languages.
  const std::string format = UIHelper::Translate(term);
  std::string text, error;
  if (!CompositeFormat::TryFormat(format, values, text, error)) {
    engine::Log::Error(std::string("The text '") + term + "' (" + format + ") cannot be formatted: " + error);
    // Falls back to the unformatted translation, so the player still sees a message, with its
    // placeholders left in.
    text = format;
  }
  return text;
}

}  // namespace

void FlyingObjectHelper::NotEnoughCurrencyFlyingText(const std::string& id, engine::Vec3 offset) {
  // The array's size sets the template argument of FormattedTerm. An unknown id gives an empty
  // name, and the message is still shown.
  const std::array<FormatArgument, 1> name{InfoNameOf(id)};
  ShowText(FormattedTerm("UI/general/not_enough_x", name), PointerViewportPosition(offset), kDefaultFlyingText);
}

void FlyingObjectHelper::OpensAtLevelFlyingText(const std::string& nameTerm, int32_t level, engine::Vec3 offset) {
  // The name is a term and is translated first, while the level is passed on as a number. Their
  // order here is the order in which the format refers to them.
  const std::array<FormatArgument, 2> values{UIHelper::Translate(nameTerm), level};
  ShowText(FormattedTerm("UI/general/opens_at_level", values), PointerViewportPosition(offset), kDefaultFlyingText);
}

// Uses the screen centre instead of the pointer, and two cameras: the game camera turns the centre
// into a world point, then the UI camera projects that point to the viewport. The string is not
// translated.
void FlyingObjectHelper::ShowFlyingTextOnClickTest(const std::string& str, engine::Vec3 offset, bool isGoingDown) {
  const engine::Application& app = engine::Current().application();
  // Converted to float before halving, so an odd size keeps its half pixel: 1081 gives 540.5.
  const engine::Vec2 centre{static_cast<float>(app.screenWidth) / 2, static_cast<float>(app.screenHeight) / 2};
  auto* cameras = UIManager::GetModule<UICameraModule>();
  engine::Camera* uiCamera = cameras ? cameras->Camera() : nullptr;
  engine::Vec3 world, viewport{0.5f, 0.5f, 0};
  // The UI camera is tested first, so when it is absent the game camera is not consulted and logs
  // no error. If either is unavailable the viewport stays at its centre.
  if (uiCamera && WorldUnderScreenPoint(centre, offset, world)) viewport = uiCamera->WorldToViewportPoint(world);
  ShowText(str, viewport, isGoingDown ? "Prefabs/UI/FlyingObjects/DefaultFlyingTextReverseMove" : kDefaultFlyingText);
}
