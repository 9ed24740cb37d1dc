#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "core/views/IEventListener.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroSkinController;

// A tile of the road board: its road piece, its level, its skelly and the
// picture of the reward it holds now.
class RoadBoardTileViewController final : public GameElementViewController,
                                          public engine::IUnseen,
                                          public IRoadBoardTileListener,
                                          public IRoadBoardTilePassedListener,
                                          public IRoadBoardHideTileContentListener,
                                          public IRoadBoardHideTileContentRemovedListener {
  ENGINE_REFLECT(RoadBoardTileViewController)
  enum class Direction : int32_t { LeftToBottom = 0, BottomToRight = 1, RightToTop = 2, TopToLeft = 3, Straight = 4 };

  // One road piece per direction, in the order of Direction.
  std::vector<engine::Ref<engine::GameObject>> dirMap;
  // The objects shown at each level, by level.
  std::vector<engine::Ref<engine::GameObject>> levelMap;
  std::vector<engine::Ref<engine::GameObject>> skellyTiles;
  engine::Ref<engine::GameObject> rewardContainer;
  engine::Ref<engine::SpriteRenderer> rewardSprite;
  engine::Ref<engine::GameObject> skelly;
  engine::Ref<engine::GameObject> collectVfx;
  std::vector<engine::Ref<engine::SpriteRenderer>> flashRenderers;
  float flashSpeed = 2;

  // The road piece that joins the two directions (normalised, or zero).
  static Direction PieceFor(engine::Vec3 in, engine::Vec3 out);

  void Show() override;
  void Hide() override;
  void Update() override;
  void OnRoadBoardTile(GameEntity* entity, int32_t index, int32_t rewardSeed, int32_t level, bool isCollected) override;
  void OnRoadBoardTilePassed(GameEntity* entity) override;
  void OnRoadBoardHideTileContent(GameEntity* entity) override;
  void OnRoadBoardHideTileContentRemoved(GameEntity* entity) override;

 private:
  void UpdateLevelAndState();
  void SetFlash(float alpha);
  // The container's resting place and its pictures' own sorting orders,
  // taken before the first reveal moves them.
  void RememberRest();
  void SetRevealOrder(int32_t raise);
  bool firstUpdate_ = true;
  bool hasRest_ = false;
  engine::Vec3 rest_;
  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, int32_t>> revealRenderers_;
  bool flashing_ = false;
  float flash_ = 0;
  entities::EntityHandle<GameEntity> listened_;
};

// The board: its start effect plays when a lap closes with its rewards. It
// listens for laps only while linked, so a pooled board hears nothing.
class RoadBoardViewController final : public ViewController,
                                      public IEventListener,
                                      public engine::IUnseen,
                                      public IAnyRoadBoardReachedStartListener {
  ENGINE_REFLECT(RoadBoardViewController)
  engine::Ref<engine::GameObject> startVfx;

  void Show() override;
  void OnDestroy() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnAnyRoadBoardReachedStart(GameEntity* entity, float delay, int32_t remainingTiles, bool rewardsClaimed,
                                  bool isReset) override;

 private:
  entities::EntityHandle<GameEntity> listener_;
};

// The hero figure on the board, dressed in the equipped skins as on the island.
class RoadBoardHeroViewController final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(RoadBoardHeroViewController)
  engine::Ref<HeroSkinController> skinController;

  void Show() override;
  void Hide() override;

 protected:
  void OnDestroy() override;
};
