#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "platform/engine/Math.h"

class FunctionData;
class GameEntity;
class GenericPopupProperties;
struct DarkestDungeonConfigComponent;
struct DarkestDungeonConfigComponent_RewardPool;
struct DarkestDungeonConfigComponent_RoomData;
struct DarkestDungeonHeroComponent_CollectedReward;
enum class DarkestDungeonExtensions_RewardType : int32_t;

// The dungeon's configuration, its reward pools and prices, and where the
// room objects stand.
namespace DarkestDungeonExtensions {

using RewardType = DarkestDungeonExtensions_RewardType;
using RewardPool = DarkestDungeonConfigComponent_RewardPool;

inline constexpr const char* kEventId = "dv_darkest_dungeon_event";
inline constexpr const char* kSource = "darkest_dungeon";
inline constexpr const char* kTorch = "darkest_dungeon_torch";
inline constexpr const char* kMagicalKey = "darkest_dungeon_magical_key";
inline constexpr const char* kFireballScroll = "darkest_dungeon_fireball_scroll";
inline constexpr const char* kDiamond = "diamond";
inline constexpr const char* kNormalRoom = "normal";
// A relit torch keeps enemies away for this many rooms.
inline constexpr int32_t kRefillProtector = 2;

inline constexpr engine::Vec3 EnemyPosition{0, -2.5f, 0};
inline constexpr engine::Vec3 ChestPosition{0, -1, 0};
inline constexpr engine::Vec3 HeroPosition{0, -5, 0};
inline constexpr engine::Vec3 TraderPosition{0, -1, 0};
inline constexpr engine::Vec3 GamblerPosition{0, -1, 0};
inline constexpr engine::Vec3 TorchStatuePosition{0, -1, 0};
inline constexpr engine::Vec3 CheckpointPosition{0, -1.5f, 0};

// Tap priorities: the lowest tappable one wins.
inline constexpr int32_t kFireballPriority = -100;
inline constexpr int32_t kEnemyPriority = 0;
inline constexpr int32_t kObjectPriority = 50;
inline constexpr int32_t kDoorPriority = 100;

// Null without a configuration.
const DarkestDungeonConfigComponent* Config();
// The run's hero, null outside the dungeon.
GameEntity* Hero();
// The room type at `index`, null when out of range.
const DarkestDungeonConfigComponent_RoomData* Room(int32_t index);

const std::vector<RewardPool>& GetRewardPool(RewardType type);
// A weighted draw over the entries the hero's room index has reached; 0
// when none has.
int32_t GetRandomRewardIndex(RewardType type);
// The n-th price of the run, clamped to the last entry.
double GetSkellyCost();
double GetCheckpointCost();
// -1 for a name no room type has.
int32_t GetRoomIndexById(const std::string& id);
// Replaces the hero with its own values, so listeners hear of changes made
// in place.
void ReplaceDarkestDungeonHero(GameEntity& hero);
// Spends one torch and lights the hero's torch again, keeping enemies away
// for kRefillProtector rooms; false (nothing spent) without a hero or a torch.
bool UseTorch();
// Back to the main island, unless a state change is already under way.
void ReturnToMainWorld();
// The skeleton chance of the reward room behind the room type "normal"; none
// when that room type is missing or is no reward room.
std::optional<float> NormalRoomEnemyChance();

// Runs each pending reward's functions into `record` with its own seed; the
// record says whether it grants or previews.
void RunRewards(const std::vector<DarkestDungeonHeroComponent_CollectedReward>& rewards, FunctionData& record);
// The pending rewards, previewed: the seeds make it what leaving pays.
RewardHelper::RewardData GetCurrentRewards();

// A room object: its view at `position`, tappable at the objects' priority.
GameEntity& CreateRoomObject(const std::string& prefab, engine::Vec3 position);
// The translated term, the term itself without the localisation service.
std::string Term(const std::string& term);
// The dungeon's purple popup look with the currency panel over it (diamonds,
// keys and fireball scrolls).
void DressPopup(GenericPopupProperties& popup);

}  // namespace DarkestDungeonExtensions
