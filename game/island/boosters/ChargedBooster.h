#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generated/game/island/boosters/boosters.ecs.h"

class MetaContext;
class MetaEntity;

// What the three charged boosters share of their configuration.
struct ChargedBoosterConfig {
  int32_t unlockLevel = 0;
  float duration = 0;
  float rechargeDuration = 0;
  float rechargeCost = 0;
  std::string tokenId;
};

struct ChargedBoosterRecord {
  float timer = 0;
  BoosterState state = BoosterState::READY;
};

// One of the charged boosters (seed rain, double seed, giant): its record,
// its configuration and its names, so the life cycle, the skip and the
// buttons are written once.
class ChargedBooster {
 public:
  virtual ~ChargedBooster() = default;

  // The analytics type, also the currency event's item id.
  virtual const char* Type() const = 0;
  virtual WorldConfigComponent_Booster Bit() const = 0;
  virtual MetaEntity* Entity(const MetaContext& meta) const = 0;
  virtual std::optional<ChargedBoosterRecord> Record(const MetaContext& meta) const = 0;
  // In place: no listener hears it.
  virtual void Write(MetaContext& meta, float timer, BoosterState state) const = 0;
  virtual void Replace(MetaContext& meta, float timer, BoosterState state) const = 0;
  // None without its configuration.
  virtual std::optional<ChargedBoosterConfig> Config() const = 0;
  virtual void SendActivatedTutorialEvent() const = 0;

  static const ChargedBooster& SeedRain();
  static const ChargedBooster& DoubleSeed();
  static const ChargedBooster& Giant();
};
