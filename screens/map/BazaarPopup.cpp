/*
 * Records the bazaar's current reset date in the player's stats just before the popup appears.
 */
#include "screens/map/BazaarPopup.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"

const engine::FieldTable<BazaarPopup>& BazaarPopup::Fields() {
  static const engine::FieldTable<BazaarPopup> table =
      engine::FieldTable<BazaarPopup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}

void BazaarPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasBazaarMapBuilding() || !meta.hasStats()) return;
  const DateTime resetDate = meta.bazaarMapBuilding().resetDate;
  // An equal date means this assortment was already marked, so reopening the popup does not
  // replace the stats again.
  if (meta.stats().data.lastBazaarResetDate == resetDate) return;
  StatsData stats = meta.stats().data;
  stats.lastBazaarResetDate = resetDate;
  meta.ReplaceStats(stats);
}
