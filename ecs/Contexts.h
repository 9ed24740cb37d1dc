#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "generated/DeclaredEntityIndexNames.h"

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
// instance serves the whole game. The names of the indices declared in the
// schemas come from DeclaredEntityIndexNames.
class Contexts : public DeclaredEntityIndexNames {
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

  // Names of the hand-written indices in ecs/indices/.
  static constexpr std::string_view ChapterSceneElementEntityIndex = "ChapterSceneElementEntityIndex";
  static constexpr std::string_view ChapterTaskRequirementsEntityIndex = "ChapterTaskRequirementsEntityIndex";
  static constexpr std::string_view EquippedItemEntityIndex = "EquippedItemEntityIndex";
  static constexpr std::string_view GridElementEntityIndex = "GridElementEntityIndex";
  static constexpr std::string_view TagEntityIndex = "TagEntityIndex";

 private:
  void InitializeEntityIndices();

  std::unique_ptr<ConfigContext> config_;
  std::unique_ptr<EffectContext> effect_;
  std::unique_ptr<GameContext> game_;
  std::unique_ptr<InputContext> input_;
  std::unique_ptr<MetaContext> meta_;
  std::unique_ptr<QuestContext> quest_;
};
