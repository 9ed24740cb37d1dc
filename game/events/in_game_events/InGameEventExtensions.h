#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"

class AbstractVelkScriptFunction;
class ConfigContext;
class ConfigEntity;
class FunctionData;
class MetaContext;
class MetaEntity;
struct BuildingUnlockConfigComponent;
struct RewardViewModel_RewardData;
enum class InGameEventStatusComponent_Status : int32_t;

// Creating in-game events and the queries on an event's meta entity.
namespace InGameEventExtensions {

using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;

// Turns `entity` into the event `id`: its id, entry counter, expiry and, for
// a live event, its dates, status NotActive and metrics at level 1.
void AddEvent(MetaEntity& entity, const std::string& id);
MetaEntity* CreateEvent(MetaContext& meta, const std::string& id);
// The next refresh of a timed event after now; none without a schedule.
std::optional<DateTime> GetNextExpireDate(const ConfigEntity& config);

// The fee of the next entry (currency, amount); none while free entries
// remain. A negative free-entry count makes every entry free, 0 none free.
// None for an event without configuration.
std::optional<std::pair<std::string, double>> GetEntranceFee(const MetaEntity& event);

// The event's levels: the unlock steps of its world's building data; null
// for an event without a world or a world without building data.
const BuildingUnlockConfigComponent* GetEventLevels(const ConfigEntity& eventConfig);
// What pays the last level of a rotating event in place of its own rewards:
// the rotation's reward for the event's index; null for any other event.
std::shared_ptr<AbstractVelkScriptFunction> GetLastRotationReward(const MetaEntity* event);
// The preview of the rewards of every level, one entry per reward function
// that gives anything, drawn in sandbox runs.
std::vector<Reward> GetRewards(const std::string& eventId);

// Runs an event's script and keeps a failing one from stopping the frame.
void RunScript(const AbstractVelkScriptFunction& script, FunctionData* record, const std::string& eventId);

// The id analytics know the event by: the rotation's instance id when it
// has one, else the event id.
std::string GetEventId(const MetaEntity& event);
void SetStatus(MetaEntity& event, InGameEventStatusComponent_Status status);
// "event_funnel" with the event's live seconds left.
void SendFunnelEvent(const MetaEntity& event, const std::string& step);

// The daily live event's start: a cooldown, a fresh event that runs from
// now and an entry request. Nothing while that event exists or before the
// daily live event is unlocked.
bool StartDailyLiveEvent(MetaContext& meta);

}  // namespace InGameEventExtensions

namespace EventRotationExtensions {

// The end of the rotation's period that holds `current` (a boundary is the
// end of its own period) and that period's index, counted from 1 for the
// period ending on the first end date.
DateTime GetNextEventEndDate(ConfigContext& config, const std::string& rotationId, DateTime current,
                             int32_t& eventIndex);

}  // namespace EventRotationExtensions
