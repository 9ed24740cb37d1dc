/*
 * Binds one common interface to the generated component accessors of seed rain, double seed and
 * the giant booster, so shared code can handle any of them through a const reference. The macro
 * makes one class without data members per booster; the record lives in the MetaContext passed in,
 * and Config() looks the configuration up afresh in the shared ConfigContext. Record() and
 * Config() turn a missing component into nullopt, while Write() makes no such check and relies on
 * the caller knowing that the record exists.
 */
#include "game/island/boosters/ChargedBooster.h"

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

namespace {

// A template because each booster's configuration is a component type of its own; whichever one
// has these five fields will fit.
template <class C>
ChargedBoosterConfig ConfigOf(const C& c) {
  // Filled by position, so the order must follow the members of ChargedBoosterConfig. The three
  // floats stand side by side, and swapping two of them would still compile.
  return ChargedBoosterConfig{c.unlockLevel, c.duration, c.rechargeDuration, c.rechargeCost, c.tokenId};
}

// The record accessors differ only by name; the macro keeps the three in step.
#define ISLES_CHARGED_BOOSTER(Class, Name, name, type, bit, tutorial)                               \
  class Class final : public ChargedBooster {                                                       \
   public:                                                                                          \
    const char* Type() const override { return type; }                                              \
    WorldConfigComponent_Booster Bit() const override { return WorldConfigComponent_Booster::bit; } \
    MetaEntity* Entity(const MetaContext& meta) const override { return meta.name##Entity(); }      \
    std::optional<ChargedBoosterRecord> Record(const MetaContext& meta) const override {            \
      if (!meta.has##Name()) return std::nullopt;                                                   \
      return ChargedBoosterRecord{meta.name().timer, meta.name().state};                            \
    }                                                                                               \
    void Write(MetaContext& meta, float timer, BoosterState state) const override {                 \
      meta.name().timer = timer;                                                                    \
      meta.name().state = state;                                                                    \
    }                                                                                               \
    void Replace(MetaContext& meta, float timer, BoosterState state) const override {               \
      meta.Replace##Name(timer, state);                                                             \
    }                                                                                               \
    std::optional<ChargedBoosterConfig> Config() const override {                                   \
      const ConfigContext& config = Contexts::sharedInstance().config();                            \
      if (!config.has##Name##Config()) return std::nullopt;                                         \
      return ConfigOf(config.name##Config());                                                       \
    }                                                                                               \
    void SendActivatedTutorialEvent() const override { TutorialEvents::tutorial.SendEvent(); }      \
  }

// The capitalised name is pasted into hasSeedRain(), ReplaceSeedRain() and hasSeedRainConfig(),
// the lower-case one into seedRain(), seedRainEntity() and seedRainConfig(); both must match the
// generated accessors.
ISLES_CHARGED_BOOSTER(SeedRainBooster, SeedRain, seedRain, "seed_rain", SeedRain, SeedRainActivated);
ISLES_CHARGED_BOOSTER(DoubleSeedBooster, DoubleSeed, doubleSeed, "double_seed", DoubleSeed, DoubleSeedActivated);
// Here the accessor name and the configuration bit differ, GiantBooster against Giant, which is
// why the macro takes them as separate arguments.
ISLES_CHARGED_BOOSTER(GiantBoosterKind, GiantBooster, giantBooster, "giant_booster", Giant, GiantBoosterActivated);

#undef ISLES_CHARGED_BOOSTER

}  // namespace

// The static is built on the first call and lasts until the program exits, so callers may keep the
// reference and never own the object.
const ChargedBooster& ChargedBooster::SeedRain() {
  static const SeedRainBooster booster;
  return booster;
}

const ChargedBooster& ChargedBooster::DoubleSeed() {
  static const DoubleSeedBooster booster;
  return booster;
}

const ChargedBooster& ChargedBooster::Giant() {
  static const GiantBoosterKind booster;
  return booster;
}
