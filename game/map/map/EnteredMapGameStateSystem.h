#pragma once

class MetaContext;

// The world map's entered state. Only what the level's greetings call of it
// exists yet.
class EnteredMapGameStateSystem final {
 public:
  // Shows the stored island-level rewards, already granted, and drops their
  // records. The map's reward views come with the map; until then the
  // records stay stored for it, so nothing is lost.
  static void ShowRewards(MetaContext& meta);
};
