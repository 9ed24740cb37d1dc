#pragma once

#include <vector>

#include "framework/script/VelkScriptProperty.h"
#include "game/events/darkest_dungeon/DarkestDungeonRoomVSF.h"

struct DarkestDungeonGamblerComponent_Reward;

// "DarkestDungeon_TestRoom": an empty room.
class DarkestDungeonTestRoomVSF final : public DarkestDungeonRoomVSF {};

// "DarkestDungeon_RewardRoom": a chest, magical by chance from the fourth
// room on, and by chance a skeleton once the protection has run out. The
// skeleton asks its toll on entering when no fireball scroll is at hand.
class DarkestDungeonRewardRoomVSF final : public DarkestDungeonRoomVSF {
 public:
  VelkScriptProperty<float> enemyChance;
  VelkScriptProperty<float> magicalChance;
  VelkScriptProperty<bool> doubleReward;
  VelkScriptProperty<double> magicalChestDiamondCost;

  void CreateRoom(GameEntity& room) const override;
  void DestroyRoom(GameEntity& room) const override;
  void EnteredRoom(GameEntity& room) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DarkestDungeon_TorchRoom": a statue holding one torch.
class DarkestDungeonTorchRoomVSF final : public DarkestDungeonRoomVSF {
 public:
  void CreateRoom(GameEntity& room) const override;
  void DestroyRoom(GameEntity& room) const override;
};

// "DarkestDungeon_TraderRoom": a trader selling each of its three goods once.
class DarkestDungeonTraderRoomVSF final : public DarkestDungeonRoomVSF {
 public:
  VelkScriptProperty<double> torchCost;
  VelkScriptProperty<double> magicalKeyCost;
  VelkScriptProperty<double> fireballCost;

  void CreateRoom(GameEntity& room) const override;
  void DestroyRoom(GameEntity& room) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DarkestDungeon_CheckpointRoom": a camp that can be lit for a later run.
class DarkestDungeonCheckpointRoomVSF final : public DarkestDungeonRoomVSF {
 public:
  void CreateRoom(GameEntity& room) const override;
  void DestroyRoom(GameEntity& room) const override;
};

// "DarkestDungeon_GamblerRoom": a one-armed bandit over three drawn prizes;
// the n-th pick costs the n-th of `costs`.
class DarkestDungeonGamblerRoomVSF final : public DarkestDungeonRoomVSF {
 public:
  VelkScriptProperty<std::vector<double>> costs;

  void CreateRoom(GameEntity& room) const override;
  void DestroyRoom(GameEntity& room) const override;
  // A good prize of the pool's first entry, a drawn good one and a drawn
  // super one, each with its own seed, shuffled.
  static std::vector<DarkestDungeonGamblerComponent_Reward> CreateRewards();

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
