#pragma once

#include <array>
#include <memory>
#include <string_view>

class ConfigContext;
class EffectContext;
class GameContext;
class InputContext;
class MetaContext;
class QuestContext;

namespace entities {
class Context;
}

// The root of the six entity contexts and their entity indices. One shared
// instance serves the whole game.
class Contexts {
 public:
  static Contexts& sharedInstance();

  Contexts();
  ~Contexts();
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;

  ConfigContext& config() const { return *config_; }
  EffectContext& effect() const { return *effect_; }
  GameContext& game() const { return *game_; }
  InputContext& input() const { return *input_; }
  MetaContext& meta() const { return *meta_; }
  QuestContext& quest() const { return *quest_; }

  // A new array each call, in creation order.
  std::array<entities::Context*, 6> allContexts() const;
  // Empties every context; groups, indices and the root itself stay.
  void Reset();

  // Entity index names.
  static constexpr std::string_view ChainOffers = "ChainOffers";
  static constexpr std::string_view ChapterSceneElement = "ChapterSceneElement";
  static constexpr std::string_view ChapterSceneElementEntityIndex = "ChapterSceneElementEntityIndex";
  static constexpr std::string_view ChapterTaskRequirementsEntityIndex = "ChapterTaskRequirementsEntityIndex";
  static constexpr std::string_view CollectEventPiece = "CollectEventPiece";
  static constexpr std::string_view CollectibleProduct = "CollectibleProduct";
  static constexpr std::string_view ConfigId = "ConfigId";
  static constexpr std::string_view DarkestDungeonDoor = "DarkestDungeonDoor";
  static constexpr std::string_view DungeonConfigIndex = "DungeonConfigIndex";
  static constexpr std::string_view DungeonConfigLastLevelPool = "DungeonConfigLastLevelPool";
  static constexpr std::string_view EquippedItem = "EquippedItem";
  static constexpr std::string_view EquippedItemEntityIndex = "EquippedItemEntityIndex";
  static constexpr std::string_view GeneratedByItem = "GeneratedByItem";
  static constexpr std::string_view Grid = "Grid";
  static constexpr std::string_view GridElementDefinition = "GridElementDefinition";
  static constexpr std::string_view GridElementEntityIndex = "GridElementEntityIndex";
  static constexpr std::string_view InGameEventTrigger = "InGameEventTrigger";
  static constexpr std::string_view ItemConfig = "ItemConfig";
  static constexpr std::string_view ItemPreset = "ItemPreset";
  static constexpr std::string_view ItemSet = "ItemSet";
  static constexpr std::string_view ItemType = "ItemType";
  static constexpr std::string_view LevelAction = "LevelAction";
  static constexpr std::string_view MapArea = "MapArea";
  static constexpr std::string_view OnHitItemTrigger = "OnHitItemTrigger";
  static constexpr std::string_view PlinkoSink = "PlinkoSink";
  static constexpr std::string_view PremiumLandSpawner = "PremiumLandSpawner";
  static constexpr std::string_view ProjectileOwner = "ProjectileOwner";
  static constexpr std::string_view RoadBoardTile = "RoadBoardTile";
  static constexpr std::string_view RotatingInGameEvent = "RotatingInGameEvent";
  static constexpr std::string_view Scene = "Scene";
  static constexpr std::string_view TagEntityIndex = "TagEntityIndex";
  static constexpr std::string_view TaskSetTask = "TaskSetTask";
  static constexpr std::string_view TreasureMineRewardPoolConfig = "TreasureMineRewardPoolConfig";
  static constexpr std::string_view UniqueId = "UniqueId";

 private:
  void InitializeEntityIndices();

  std::unique_ptr<ConfigContext> config_;
  std::unique_ptr<EffectContext> effect_;
  std::unique_ptr<GameContext> game_;
  std::unique_ptr<InputContext> input_;
  std::unique_ptr<MetaContext> meta_;
  std::unique_ptr<QuestContext> quest_;
};
