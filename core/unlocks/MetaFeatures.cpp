/*
 * Defines the game's meta features as constants and a lookup from id to constant. The constants
 * hold only fixed description; whether a feature is unlocked lives in the meta context, and
 * IsUnlocked and Unlock reach it there by id.
 */
#include "core/unlocks/MetaFeatures.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"

// The first text is the id under which the unlock is stored and the map is keyed, so changing it
// detaches the feature from unlocks already recorded.
const MetaFeature MetaFeatures::SHOP{"Shop", "Features#Icon_Shop", "UI/feature/shop", "ShopButton"};
const MetaFeature MetaFeatures::EQUIPMENT{"Equipment", "Features#Icon_Sets", "UI/feature/equipment", "EquipmentButton"};
// The last text need not be unique: EQUIPMENT, PET and MOUNT share "EquipmentButton", so it cannot
// identify a feature.
const MetaFeature MetaFeatures::PET{"Pet", "Features#Icon_PetBox", "UI/feature/pets", "EquipmentButton"};
const MetaFeature MetaFeatures::WHEEL_OF_FORTUNE{"WheelOfFortune", "Features#Icon_Wheel", "UI/feature/wheel_of_fortune",
                                                 "WheelButton"};
// The last value is optional, and std::nullopt marks a feature that has none.
const MetaFeature MetaFeatures::GOLDEN_BUSH{"GoldenBush", "Features#Icon_GoldenBush_1", "UI/feature/golden_bush",
                                            std::nullopt};
const MetaFeature MetaFeatures::DAILY_LOGIN{"DailyLogin", "Features#Icon_Calendaremenu", "UI/feature/daily_rewards",
                                            "DailyRewardsButton"};
const MetaFeature MetaFeatures::SEA_CRATE{"SeaCrate", "Features#Icon_Crate", "UI/feature/sea_crates", std::nullopt};
const MetaFeature MetaFeatures::SODA_EVENT{"SodaEvent", "Features#Icon_Collectible_Cola", "UI/feature/soda_event",
                                           "SodaEventButton"};
const MetaFeature MetaFeatures::SEASON_PASS{"SeasonPass", "Features#Icon_SeasonPass", "UI/feature/season_pass",
                                            "SeasonPassButton"};
const MetaFeature MetaFeatures::MOUNT{"Mount", "Features#Icon_MountBox", "UI/feature/mounts", "EquipmentButton"};
const MetaFeature MetaFeatures::GROWTH_SPEED_BOOSTER{"GrowthSpeedBooster", "Features#Icon_SpawnBanner",
                                                     "UI/feature/growth_speed_booster", "GrowthSpeedBoosterButton"};
const MetaFeature MetaFeatures::DUNGEON{"Dungeon", "Features#Icon_Dungeon_2", "UI/feature/dungeons", "DungeonButton"};
const MetaFeature MetaFeatures::EVENT{"Event", "Features#Icon_RushEvents", "UI/feature/events", std::nullopt};
const MetaFeature MetaFeatures::TOTEM{"Totem", "Features#Building_Totem_2", "UI/feature/totems", std::nullopt};
const MetaFeature MetaFeatures::BAZAAR{"Bazaar", "Features#Icon_Bazaar", "UI/feature/bazaar", "BazaarButton"};

const OrderedMap<std::string, const MetaFeature*>& MetaFeatures::Features() {
  // Built on the first call and then shared. The pointers stay valid because the constants have
  // static storage; calls belong after static initialization, when the ids exist.
  static const OrderedMap<std::string, const MetaFeature*> features = [] {
    OrderedMap<std::string, const MetaFeature*> map;
    // A new constant must be added here too, or a lookup by id will not find it.
    for (const MetaFeature* f :
         {&SHOP, &EQUIPMENT, &PET, &WHEEL_OF_FORTUNE, &GOLDEN_BUSH, &DAILY_LOGIN, &SEA_CRATE, &SODA_EVENT, &SEASON_PASS,
          &MOUNT, &GROWTH_SPEED_BOOSTER, &DUNGEON, &EVENT, &TOTEM, &BAZAAR})
      map.insert(f->ID(), f);
    return map;
  }();
  return features;
}

bool MetaFeature::IsUnlocked() const {
  // Asks the context each time and caches nothing, so the answer follows the current player data.
  return MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(Contexts::sharedInstance().meta(), id_);
}

void MetaFeature::Unlock() const {
  // Does not check for an earlier unlock; a caller that wants a single entry and a single event
  // asks IsUnlocked first.
  MetaFeatureUnlockExtensions::UnlockMetaFeature(Contexts::sharedInstance().meta(), id_);
}
