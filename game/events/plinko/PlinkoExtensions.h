#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"

class AbstractVelkScriptFunction;
class ConfigContext;
class Contexts;
class IViewService;
class GameEntity;
class MetaEntity;

// The plinko session's rules that the board, the HUD and the popups share.
namespace PlinkoExtensions {

inline constexpr const char* kQueue = "plinko";
inline constexpr const char* kTransition = "plinko";
inline constexpr const char* kEventId = "dv_plinko_event";
inline constexpr const char* kCurrencySource = "plinko";
inline constexpr const char* kBoardPrefab = "Prefabs/Plinko/PlinkoBoard1";
inline constexpr const char* kSpawnerPrefab = "Prefabs/Plinko/PlinkoSpawner";
inline constexpr const char* kSinkPrefab = "Prefabs/Plinko/PlinkoSink";
inline constexpr const char* kBallPrefab = "Prefabs/Plinko/PlinkoBall";
inline constexpr const char* kSinkContextUI = "Prefabs/UI/ContextUIs/PlinkoSinkContextUI";
inline constexpr const char* kGoalVfx = "Prefabs/VFX/Plinko_Goal";
inline constexpr const char* kBlockVfx = "Prefabs/VFX/Plinko_Block";
inline constexpr int32_t kSinkCount = 5;
// Dealt out to the sinks after every counted ball, one value each; 0 blocks.
inline constexpr int32_t kMultipliers[kSinkCount] = {0, 2, 3, 4, 5};

// The reward scripts of one stage for one session: `rewardCount` distinct
// pool entries drawn with the engine's generator seeded with stage + seed,
// whose state is put back afterwards. Empty for an unknown stage or pool.
std::vector<std::shared_ptr<AbstractVelkScriptFunction>> GetRewards(int32_t stage, int32_t seed);
// What one stage's draw pays, as a preview (sandbox) or granted, with the
// scripts' own draws seeded the same way.
void RunRewards(int32_t stage, int32_t seed, bool sandbox, RewardHelper::RewardData& into);
// Once every record is loaded: throws std::runtime_error naming the plinko
// record and its stage when a stage names no reward pool or a pool holding
// fewer rewards than the stage draws.
void CheckStagePools(ConfigContext& config);

// The diamond price of the next extra ball and the next undo of the
// session: the entry at the purchases so far, clamped to the last. 0 with
// no session or no configuration.
int32_t GetExtraBallCost();
int32_t GetUndoCost();

// The session seed of an event instance: the hash of its unique id.
int32_t SessionSeed(const MetaEntity& event);
// The one meta entity flagged as the plinko event; with several, the first,
// with a warning.
MetaEntity* FindEvent(Contexts& contexts);

// The session's seed, or 0 with no session.
int32_t CurrentSeed(Contexts& contexts);

// The board of the plinko state, its spawners at their markers and its
// sinks at theirs. A board whose template has other than five sinks or a
// repeated sink index is refused with an error naming the template, and
// nothing of it but the board is made. False then.
bool BuildBoard(Contexts& contexts);
// The same with the given view service (none: no views, false) and board
// template.
bool BuildBoard(Contexts& contexts, IViewService* views, const std::string& prefab);

}  // namespace PlinkoExtensions
