#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/OrderedMap.h"
#include "game/world/level/VelkScriptDynamicValue.h"
#include "game/world/level/WorldVSF.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;

// Return-data keys the world's scripts fill for their callers.
namespace WorldReturnData {
inline constexpr const char* kMaterialList = "material_list";  // material id -> unlocked
inline constexpr const char* kInitialLevel = "initial_level";  // level new plant kinds start at
inline constexpr const char* kVfx = "vfx";                     // the spawn effect
inline constexpr const char* kUnlockLevels = "unlock_levels";  // material id -> unlocking level, when asked
}  // namespace WorldReturnData

// The listener entity a world function keeps while its world is played,
// when its level argument is a value that can change.
class WorldLevelListener {
 public:
  enum class Kind { Board, Material };

  // Makes the listener when `level` is a nested dynamic value; otherwise
  // nothing. A listener left from an earlier entry goes first.
  void Enter(const VelkScriptProperty<int32_t>& level, Kind kind);
  void Exit();
  MetaEntity* Get() const;

 private:
  entities::EntityHandle<MetaEntity> listener;
};

// "FixedBoard": the same board row at every level.
class FixedBoardVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> sizeX;
  VelkScriptProperty<float> sizeY;
  VelkScriptProperty<int32_t> limit;
  VelkScriptProperty<float> goldenSeedChance = 0.0f;
  VelkScriptProperty<float> cameraSize;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetBoardByLevel": the board row of `level` (plus the call's
// "level_offset"), clamped to the configured rows.
class GetBoardByLevelVSF final : public WorldVSF {
 public:
  VelkScriptProperty<std::string> configId;
  VelkScriptProperty<int32_t> level;
  WorldLevelListener listener;

  ScriptValue Execute(FunctionData* functionData) const override;
  void EnterWorld() override;
  void ExitWorld() override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetOrderByLevel": the order row of `level`, clamped to the configured rows.
class GetOrderByLevelVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> configId;
  VelkScriptProperty<int32_t> level;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "FixedOrder": the same plant-order row at every level; no product orders.
class FixedOrderVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> orderMinReq;
  VelkScriptProperty<int32_t> orderMaxReq;
  VelkScriptProperty<int32_t> orderMinType;
  VelkScriptProperty<int32_t> orderMaxType;
  VelkScriptProperty<float> richTraderChance;
  // Read and kept for older configurations; it changes nothing.
  VelkScriptProperty<float> xpMultiplier = 1.0f;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "FixedMaterial": one of `ids`, every one of them unlocked.
class FixedMaterialVSF final : public AbstractVelkScriptFunction {
 public:
  std::vector<std::string> ids;
  VelkScriptProperty<std::string> vfx = std::string();

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// The base of the material scripts: a level that may follow the player, and
// the spawn effect.
class WorldMaterialVSF : public WorldVSF {
 public:
  VelkScriptProperty<int32_t> level;
  VelkScriptProperty<std::string> vfx = std::string();
  WorldLevelListener listener;

  void EnterWorld() override;
  void ExitWorld() override;
};

// "RandomMaterialByLevel": a material of `tag` unlocked at `level`, drawn by
// spawn chance; lists every material of the tag with whether it is unlocked.
class RandomMaterialByLevelVSF final : public WorldMaterialVSF {
 public:
  VelkScriptProperty<std::string> tag;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;

 private:
  // Shared by every call; only meaningful during one.
  static inline std::vector<std::pair<const std::string*, float>> buffer;
};

// "RandomMaterials": the first `level` of `ids` are unlocked and drawn from
// by spawn chance; every kind starts at `materialLevel`.
class RandomMaterialsVSF final : public WorldMaterialVSF {
 public:
  std::vector<std::string> ids;
  VelkScriptProperty<int32_t> materialLevel;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;

 private:
  // The weights by kind, in the listed order, kept from call to call.
  static inline std::vector<std::pair<const std::string*, float>> buffer;
};

// "GetActiveWorldMaterialTag": the tag of the loaded world's
// "RandomMaterialByLevel" plant script; "main" otherwise.
class GetActiveWorldMaterialTagVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "GetWorldCurrency": the loaded world's currency.
class GetWorldCurrencyVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "GetPlayerLevel": the player's level; a listener fires at every change.
class GetPlayerLevelVSF final : public VelkScriptDynamicValue {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
  void AddListener(MetaEntity& listener) const override;
};
