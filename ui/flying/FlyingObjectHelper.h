#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "platform/engine/Math.h"

struct RewardHelper_RewardData;
struct RewardViewModel_RewardData;

// The game's entry point for the common flights: a granted currency amount
// split into a few particles that fly to the currency's counter, the paused
// flights of a reward bundle, and short floating texts.
class FlyingObjectHelper {
 public:
  using RewardEntry = std::shared_ptr<RewardViewModel_RewardData>;
  using RewardPair = std::pair<std::string, RewardEntry>;

  FlyingObjectHelper() = delete;

  // `particleAmount` below 0 lets the amount decide: one particle per unit,
  // at most 12.
  static void CreateCurrencyFlyingObjects(engine::Vec2 startViewportPosition, const std::string& currency,
                                          double amount, const std::string& layer = "Default", float scale = 1,
                                          int particleAmount = -1);
  // The same, all particles starting at a registered target.
  static void CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency, double amount,
                                          const std::string& layer = "Default", float scale = 1);

  // Prepares paused flights for every entry: currencies, then items, then
  // materials. The reward cell resumes them when the reward is collected.
  static void CreateFlyingObjects(const RewardHelper_RewardData& rewardData);
  static void CreateFlyingObjects(const OrderedMap<std::string, RewardEntry>& rewards);
  static void CreateFlyingObjects(const std::vector<RewardPair>& rewards);
  // Replaces the entry's `flyingObjects` with its paused flights; an empty
  // list when the entry is no currency, item or plant.
  static void CreateFlyingObject(const RewardPair& reward);

  // Rising texts at the pointer (raised by `offset` in the world), at a
  // viewport point, or at the centre of the screen.
  static void ShowCurrencySpentFlyingText(const std::string& str, engine::Vec3 offset);
  static void ShowFlyingTextViewport(const std::string& str, engine::Vec3 viewportPosition);
  // The orange rising text of an extra won by an advert ("+" and the extra).
  static void ShowExtraFlyingText(const std::string& str, engine::Vec3 viewportPosition);
  static void ShowFlyingTextOnClick(const std::string& str, engine::Vec3 offset);
  static void NotEnoughCurrencyFlyingText(const std::string& id, engine::Vec3 offset);
  // A locked button's answer at the pointer: the feature (a term) and the
  // level it opens at.
  static void OpensAtLevelFlyingText(const std::string& nameTerm, int32_t level, engine::Vec3 offset);
  static void ShowFlyingTextOnClickTest(const std::string& str, engine::Vec3 offset, bool isGoingDown);

  // What a harvested plant's flight plays on arrival; every such record
  // shares it.
  static void PlayPlantArrival();

 private:
  static void CreateParticles(const engine::Vec2* startViewportPosition, const std::string& startId,
                              const std::string& currency, double amount, const std::string& layer, float scale,
                              int particleAmount);
  static void ShowText(const std::string& text, engine::Vec3 viewportPosition, const std::string& assetPath);
};
