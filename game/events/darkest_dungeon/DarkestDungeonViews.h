#pragma once

#include <string>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "core/views/IEventListener.h"
#include "core/views/ViewController.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroSkinController;

// Marks the group of a door's decorations; each child is named by the room
// look it shows.
class DarkestDungeonDecorations final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(DarkestDungeonDecorations)
};

// The dungeon's background: it owns the three doors (their decorations show
// the room type behind them, their arrows who may be tapped) and the
// darkness that covers the room swap. Handed back to the pool it lets go of
// both, so the next run starts from a background as new.
class DarkestDungeonViewController final : public ViewController, public IEventListener, public engine::IUnseen {
  ENGINE_REFLECT(DarkestDungeonViewController)
  engine::Ref<engine::SpriteRenderer> darkSprite;
  std::vector<engine::Ref<engine::GameObject>> doors;
  std::vector<engine::Ref<engine::GameObject>> arrows;
  std::string openingClip = "DoorOpening";
  std::string openedClip = "DoorOpened";
  std::string closedClip = "DoorClosed";

  // The darkness over the swap at the room change's timer t.
  static float Darkness(float t);

  void Link(GameEntity* entity, GameContext& context) override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RegisterListeners(GameEntity*) override {}
  void DeregisterListeners(GameEntity* entity) override;

 private:
  void CreateDoors();
  void ReleaseDoors();
  void UpdateDoorLooks();
  void UpdateArrows();
  std::vector<entities::EntityHandle<GameEntity>> doorEntities_;
  std::vector<int32_t> shownTypes_;
  int32_t openedDoor_ = -1;
  int darkIndex_ = -1;  // the dark's place under the background while it is out
};

// A room object's view: its arrows show while it may be tapped.
class DarkestDungeonElementViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(DarkestDungeonElementViewController)
  std::vector<engine::Ref<engine::GameObject>> arrows;

  void Show() override;
  void Update() override;

 protected:
  virtual void Refresh() {}
};

// The camp: its fire burns once lit.
class DarkestDungeonCheckpointViewController final : public DarkestDungeonElementViewController {
  ENGINE_REFLECT(DarkestDungeonCheckpointViewController)
  std::vector<engine::Ref<engine::GameObject>> fire;

 protected:
  void Refresh() override;
};

// The torch statue: its fire burns until the torch is taken.
class DarkestDungeonTorchStatueViewController final : public DarkestDungeonElementViewController {
  ENGINE_REFLECT(DarkestDungeonTorchStatueViewController)
  std::vector<engine::Ref<engine::GameObject>> fire;

 protected:
  void Refresh() override;
};

// A chest: closed with its glow, or opened.
class DarkestDungeonChestViewController final : public DarkestDungeonElementViewController {
  ENGINE_REFLECT(DarkestDungeonChestViewController)
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> particle;
  // Shown once opened, when the prefab has no clips for it.
  engine::Ref<engine::GameObject> opened;
  engine::Ref<engine::GameObject> closed;
  std::string closedClipName = "ChestClosed";
  std::string openingClipName = "ChestOpening";
  std::string openedClipName = "ChestOpened";

 protected:
  void Refresh() override;

 private:
  int shown_ = -1;
};

// The skeleton: idles until it dies, then goes once its die clip has played.
class DarkestDungeonEnemyViewController final : public DarkestDungeonElementViewController {
  ENGINE_REFLECT(DarkestDungeonEnemyViewController)
  engine::Ref<engine::Animation> anim;
  std::string idleClip = "SkellyIdle";
  std::string dieClip = "SkellyDie";

  void Show() override;

 protected:
  void Refresh() override;

 private:
  float dying_ = -1;
};

// The hero: wears the player's skins, walks with its animator and faces the
// way it walks, and its torch light shrinks as it burns.
class DarkestDungeonHeroViewController final : public GameElementViewController,
                                               public engine::IUnseen,
                                               public IUnitMovingListener,
                                               public IUnitMovingRemovedListener {
  ENGINE_REFLECT(DarkestDungeonHeroViewController)
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Animator> anim;
  std::string moveBool = "moving";
  engine::Ref<HeroSkinController> skinController;
  engine::Ref<engine::GameObject> light;
  engine::Ref<engine::GameObject> torchLevelHigh;
  engine::Ref<engine::GameObject> torchLevelMid;
  engine::Ref<engine::GameObject> torchLevelLow;

  void Show() override;
  void Hide() override;
  void Update() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void OnUnitMoving(GameEntity* entity) override;
  void OnUnitMovingRemoved(GameEntity* entity) override;
};
