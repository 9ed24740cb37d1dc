/*
 * Counts one listen to the radio station in the player's stats and closes the popup.
 */
#include "screens/world/RadioStationPopup.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"

const engine::FieldTable<RadioStationPopup>& RadioStationPopup::Fields() {
  static const engine::FieldTable<RadioStationPopup> table =
      engine::FieldTable<RadioStationPopup>().Inherit(UIPopup<>::Fields()).Method("PlayAd", &RadioStationPopup::PlayAd);
  return table;
}

void RadioStationPopup::PlayAd() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) {
    // The stats are changed in a copy and put back whole through ReplaceStats. Without a stats
    // component nothing is counted, but the popup still closes.
    StatsData stats = meta.stats().data;
    ++stats.listenedRadioStations;
    ++stats.listenedRadioStationsToday;
    meta.ReplaceStats(stats);
  }
  Close();
}
