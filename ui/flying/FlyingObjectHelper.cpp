#include "ui/flying/FlyingObjectHelper.h"

#include <algorithm>
#include <memory>

#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "platform/engine/Log.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

void FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vec2 startViewportPosition, const std::string& currency,
                                                     double amount, const std::string& layer, float scale,
                                                     int particleAmount) {
  CreateParticles(&startViewportPosition, "", currency, amount, layer, scale, particleAmount);
}

void FlyingObjectHelper::CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency,
                                                     double amount, const std::string& layer, float scale) {
  CreateParticles(nullptr, startId, currency, amount, layer, scale, -1);
}

void FlyingObjectHelper::CreateParticles(const engine::Vec2* startViewportPosition, const std::string& startId,
                                         const std::string& currency, double amount, const std::string& layer,
                                         float scale, int particleAmount) {
  const double n = particleAmount < 0 ? std::min(amount, 12.0) : static_cast<double>(particleAmount);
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
