#pragma once

#include <string>

#include "platform/engine/Math.h"

// The game's entry point for the common flights: a granted currency amount
// split into a few particles that fly to the currency's counter.
class FlyingObjectHelper {
 public:
  FlyingObjectHelper() = delete;

  // `particleAmount` below 0 lets the amount decide: one particle per unit,
  // at most 12.
  static void CreateCurrencyFlyingObjects(engine::Vec2 startViewportPosition, const std::string& currency,
                                          double amount, const std::string& layer = "Default", float scale = 1,
                                          int particleAmount = -1);
  // The same, all particles starting at a registered target.
  static void CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency, double amount,
                                          const std::string& layer = "Default", float scale = 1);

 private:
  static void CreateParticles(const engine::Vec2* startViewportPosition, const std::string& startId,
                              const std::string& currency, double amount, const std::string& layer, float scale,
                              int particleAmount);
};
