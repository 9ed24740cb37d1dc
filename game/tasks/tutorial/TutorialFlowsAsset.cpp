/*
 * Turns the flows asset's JSON text into TutorialFlow objects. Read takes the list apart, ReadFlow
 * builds one flow, and ReadNode picks a maker by its kind name from one of two tables to fill the
 * event or condition data. Below ReadFlow problems travel as NodeError; ReadFlow catches them,
 * adds a line to the caller's error list and gives up that flow alone. MakeEventData and
 * IsConditionKind open the same tables to other code, so the known kinds are listed in one place.
 */
#include "game/tasks/tutorial/TutorialFlowsAsset.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"
#include "game/tasks/tutorial/TutorialConditions.h"

namespace TutorialFlowsAsset {
namespace {

// Why a node does not read.
struct NodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// For optional settings: a missing or null field leaves out at the default its struct gave it. A
// value of the wrong type, such as a text where a number belongs, throws instead of falling back,
// so a typing mistake in the asset is reported.
template <class T>
void ReadField(const Json& json, const char* key, T& out) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const std::exception&) {
    throw NodeError(std::string("field \"") + key + "\" does not fit: " + JsonShown(*it));
  }
}

// For fields without a usable default: missing, null and non-text all throw. The reference points
// into json, so it is good only as long as that document lives.
const std::string& RequiredText(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) throw NodeError(std::string("needs a text \"") + key + "\"");
  return it->get_ref<const std::string&>();
}

using EventMaker = std::function<std::unique_ptr<TutorialEventData>(const Json&)>;

// Builds a maker for event data whose only setting is one text; the member pointer says which
// field to fill. The key is captured as a bare pointer, so it has to be a string literal, because
// the maker lives on in a static table.
template <class T>
EventMaker WithText(std::string T::*field, const char* key) {
  return [field, key](const Json& json) {
    auto data = std::make_unique<T>();
    ReadField(json, key, (*data).*field);
    return data;
  };
}

// Built on first use and kept for the rest of the run. A kind missing here makes ReadNode refuse
// the node, so new event data needs an entry before an asset can name it.
const std::map<std::string, EventMaker>& EventMakers() {
  static const std::map<std::string, EventMaker> makers = {
      {"Empty", [](const Json&) { return std::make_unique<EmptyTutorialEventData>(); }},
      {"Building", WithText(&BuildingTutorialEventData::buildingId, "buildingId")},
      {"Currency", WithText(&CurrencyTutorialEventData::id, "id")},
      {"DarkestDungeonEnteredRoom", WithText(&DarkestDungeonEnteredRoomTutorialEventData::id, "id")},
      {"FeatureUnlocked", WithText(&FeatureUnlockedTutorialEventData::id, "id")},
      {"GameStateChanged",
       [](const Json& json) {
         static const std::map<std::string, GameStateChangedTutorialEventData::State> states = {
             {"World", GameStateChangedTutorialEventData::State::World},
             {"Map", GameStateChangedTutorialEventData::State::Map},
             {"Plinko", GameStateChangedTutorialEventData::State::Plinko}};
         static const std::map<std::string, GameStateChangedTutorialEventData::Status> statuses = {
             {"Entering", GameStateChangedTutorialEventData::Status::Entering},
             {"Entered", GameStateChangedTutorialEventData::Status::Entered},
             {"Exiting", GameStateChangedTutorialEventData::Status::Exiting},
             {"Exited", GameStateChangedTutorialEventData::Status::Exited}};
         // Both texts are required before either is looked up, so a missing status is reported
         // ahead of an unknown state.
         auto state = states.find(RequiredText(json, "state"));
         auto status = statuses.find(RequiredText(json, "status"));
         // Reading json["state"] directly is sound only because RequiredText has already shown
         // that the key exists and holds a text.
         if (state == states.end()) throw NodeError("unknown state \"" + json["state"].get<std::string>() + "\"");
         if (status == statuses.end()) throw NodeError("unknown status \"" + json["status"].get<std::string>() + "\"");
         return std::make_unique<GameStateChangedTutorialEventData>(state->second, status->second);
       }},
      {"GearTabChanged",
       [](const Json& json) {
         auto data = std::make_unique<GearTabChangedTutorialEventData>();
         ReadField(json, "tab", data->tab);
         return data;
       }},
      {"InGameEvent", WithText(&InGameEventTutorialEventData::eventId, "eventId")},
      {"NextButtonClicked", WithText(&NextButtonClickedTutorialEventData::id, "id")},
      {"PopupOpened", WithText(&PopupOpenedTutorialEventData::popupId, "popupId")},
  };
  return makers;
}

using ConditionMaker = std::function<std::unique_ptr<TutorialConditionData>(const Json&)>;

// For conditions without settings; other fields in the node's body are ignored.
template <class T>
ConditionMaker Plain() {
  return [](const Json&) { return std::make_unique<T>(); };
}

// Accepts a name or an integer: "GreaterEqual" and 3 give the same result. A missing field means
// Less, the same default the condition struct has.
IsPlayerLevelTutorialConditionData::Compare ReadCompare(const Json& json) {
  using Compare = IsPlayerLevelTutorialConditionData::Compare;
  static const std::map<std::string, Compare> names = {{"Less", Compare::Less},
                                                       {"LessEqual", Compare::LessEqual},
                                                       {"Equal", Compare::Equal},
                                                       {"GreaterEqual", Compare::GreaterEqual},
                                                       {"Greater", Compare::Greater}};
  auto it = json.find("compare");
  if (it == json.end()) return Compare::Less;
  if (it->is_string()) {
    auto name = names.find(it->get<std::string>());
    if (name == names.end()) throw NodeError("unknown compare " + JsonShown(*it));
    return name->second;
  }
  // A number is taken as it stands: one outside the five fails when asked.
  if (it->is_number_integer()) return static_cast<Compare>(it->get<int>());
  // Fractions, booleans and also null end here; unlike in ReadField, a null compare does not count
  // as missing.
  throw NodeError("compare does not fit: " + JsonShown(*it));
}

// The keys have to match the ids in the TutorialConditions catalogue letter for letter, including
// the two that carry the long TutorialConditionData ending. Each maker starts from a
// default-constructed condition, so settings left out of the asset keep the struct's values.
const std::map<std::string, ConditionMaker>& ConditionMakers() {
  static const std::map<std::string, ConditionMaker> makers = {
      {"CanAffordCurrency",
       [](const Json& json) {
         auto data = std::make_unique<CanAffordCurrencyTutorialConditionData>();
         ReadField(json, "currencyId", data->currencyId);
         ReadField(json, "amount", data->amount);
         return data;
       }},
      {"CanAffordFirstPlantUpgrade",
       [](const Json& json) {
         auto data = std::make_unique<CanAffordFirstPlantUpgradeTutorialConditionData>();
         ReadField(json, "plantId", data->plantId);
         return data;
       }},
      {"IsPlayerLevel",
       [](const Json& json) {
         auto data = std::make_unique<IsPlayerLevelTutorialConditionData>();
         ReadField(json, "level", data->level);
         data->compare = ReadCompare(json);
         return data;
       }},
      {"IsItemMergeable", Plain<IsItemMergeableTutorialConditionData>()},
      {"DoesntHavePopupActive", Plain<DoesntHavePopupActiveTutorialConditionData>()},
      {"IsItemUpgradable", Plain<IsItemUpgradableTutorialConditionData>()},
      {"NoPopupWaiting", Plain<NoPopupWaitingTutorialConditionData>()},
      {"CanUpgradeCamp", Plain<CanUpgradeCampTutorialConditionData>()},
      {"CanBuyBoostedSpawnTime", Plain<CanBuyBoostedSpawnTimeTutorialConditionData>()},
      {"HasProductionOrderTutorialConditionData", Plain<HasProductionOrderTutorialConditionData>()},
      {"CanUpgradeProducerTutorialConditionData",
       [](const Json& json) {
         auto data = std::make_unique<CanUpgradeProducerTutorialConditionData>();
         ReadField(json, "configId", data->configId);
         return data;
       }},
      {"HasAnyPets", Plain<HasAnyPetsTutorialConditionData>()},
      {"HasAnyMounts", Plain<HasAnyMountsTutorialConditionData>()},
      {"HasAnyWorkers", Plain<HasAnyWorkersTutorialConditionData>()},
      {"IsFeatureUnlocked",
       [](const Json& json) {
         auto data = std::make_unique<IsFeatureUnlockedTutorialConditionData>();
         ReadField(json, "id", data->id);
         return data;
       }},
      {"IsTutorialCompleted",
       [](const Json& json) {
         auto data = std::make_unique<IsTutorialCompletedTutorialConditionData>();
         ReadField(json, "flowId", data->flowId);
         ReadField(json, "negate", data->negate);
         return data;
       }},
      {"IsWorld",
       [](const Json& json) {
         auto data = std::make_unique<IsWorldTutorialConditionData>();
         ReadField(json, "worldId", data->worldId);
         ReadField(json, "negate", data->negate);
         return data;
       }},
      {"IsInAbTest",
       [](const Json& json) {
         auto data = std::make_unique<IsInAbTestTutorialConditionData>();
         ReadField(json, "key", data->key);
         ReadField(json, "variant", data->variant);
         ReadField(json, "negate", data->negate);
         return data;
       }},
      {"HasAnyDungeonPowerup",
       [](const Json& json) {
         auto data = std::make_unique<HasAnyDungeonPowerupTutorialConditionData>();
         // A list in the asset replaces the three default powerups as a whole and is not added to
         // them; leaving the field out keeps them.
         ReadField(json, "powerupIds", data->powerupIds);
         return data;
       }},
      {"IsInAnyAbTest",
       [](const Json& json) {
         auto data = std::make_unique<IsInAnyAbTestTutorialConditionData>();
         ReadField(json, "negate", data->negate);
         return data;
       }},
      {"IsHeroBotUnlocked", Plain<IsHeroBotUnlockedTutorialConditionData>()},
      {"DarkestDungeon_IsInTheEvent", Plain<DarkestDungeonIsInTheEventConditionData>()},
      {"DarkestDungeon_HasSpecialDoor", Plain<DarkestDungeonHasSpecialDoorConditionData>()},
      {"DarkestDungeon_TorchLevelLessThen",
       [](const Json& json) {
         auto data = std::make_unique<DarkestDungeonTorchLevelLessThenConditionData>();
         ReadField(json, "level", data->level);
         return data;
       }},
  };
  return makers;
}

// The single key of the object is the node's kind and its value the body, as in {"step": {"id":
// "a", "viewTemplate": "b"}}. An object with two keys is refused, since it would not say which
// kind is meant.
std::unique_ptr<TutorialNode> ReadNode(const Json& json) {
  if (!json.is_object() || json.size() != 1)
    throw NodeError("a node is one of {\"event\"}, {\"condition\"}, {\"step\"}");
  const std::string& kind = json.begin().key();
  const Json& body = json.begin().value();
  if (!body.is_object()) throw NodeError("a " + kind + " node needs an object");
  if (kind == "event") {
    const std::string& id = RequiredText(body, "id");
    auto data = body.find("data");
    if (data == body.end() || !data->is_object()) throw NodeError("event \"" + id + "\" needs its \"data\"");
    const std::string& dataKind = RequiredText(*data, "kind");
    auto maker = EventMakers().find(dataKind);
    if (maker == EventMakers().end()) throw NodeError("unknown event data kind \"" + dataKind + "\"");
    // Event settings sit in the nested "data" object beside its own "kind", so the maker gets that
    // object and not the body, whose "id" is the event's name.
    return std::make_unique<TutorialEventNode>(id, maker->second(*data));
  }
  if (kind == "condition") {
    const std::string& conditionKind = RequiredText(body, "kind");
    auto maker = ConditionMakers().find(conditionKind);
    if (maker == ConditionMakers().end()) throw NodeError("unknown condition kind \"" + conditionKind + "\"");
    // A condition has no nested object: its settings stand beside "kind" in the body, so the maker
    // gets the whole body.
    return std::make_unique<TutorialConditionNode>(conditionKind, maker->second(body));
  }
  if (kind == "step") {
    bool isCheckpoint = false;
    ReadField(body, "isCheckpoint", isCheckpoint);
    // Both texts are required, while isCheckpoint may be left out and is then false.
    return std::make_unique<TutorialStepNode>(RequiredText(body, "id"), RequiredText(body, "viewTemplate"),
                                              isCheckpoint);
  }
  throw NodeError("unknown node kind \"" + kind + "\"");
}

// Returns null after adding exactly one error, so a flow with several mistakes shows them one at a
// time. The place counts from zero and names the flow until its id is known.
std::unique_ptr<TutorialFlow> ReadFlow(const Json& json, size_t place, std::vector<std::string>& errors) {
  const std::string where = "Tutorial flows asset, flow " + std::to_string(place);
  if (!json.is_object() || !json.contains("flow") || !json["flow"].is_object()) {
    errors.push_back(where + ": an entry needs a \"flow\" object");
    return nullptr;
  }
  const Json& body = json["flow"];
  auto flow = std::make_unique<TutorialFlow>();
  std::string name = where;
  try {
    flow->flowId = RequiredText(body, "flowId");
    // From here on errors name the flow by its id, which is easier to find in the asset than its
    // place.
    name = "Tutorial flow \"" + flow->flowId + "\"";
    // Left out, requiredFlows stays empty and oneTime stays true.
    ReadField(body, "requiredFlows", flow->requiredFlows);
    ReadField(body, "oneTime", flow->oneTime);
  } catch (const NodeError& e) {
    errors.push_back(name + ": " + e.what());
    return nullptr;
  }
  auto nodes = body.find("nodes");
  if (nodes == body.end() || !nodes->is_array()) {
    errors.push_back(name + ": needs a \"nodes\" list");
    return nullptr;
  }
  for (size_t i = 0; i < nodes->size(); ++i) {
    // One bad node drops the whole flow. Skipping just the node would change the flow's meaning: a
    // lost condition would let a step start too early, and a lost step would merge two entries
    // into one.
    try {
      flow->nodes.push_back(ReadNode((*nodes)[i]));
    } catch (const NodeError& e) {
      errors.push_back(name + ", node " + std::to_string(i) + ": " + e.what() + "; the flow is left out");
      return nullptr;
    }
  }
  // The nodes are in place but not yet cut into entries; until TutorialFlow::Initialize has run,
  // the flow ignores events and checkpoints.
  return flow;
}

}  // namespace

// Null for an unknown kind. A known kind's maker runs on an empty object, so fields it reads with
// ReadField keep their defaults.
std::unique_ptr<TutorialEventData> MakeEventData(const std::string& kind) {
  auto maker = EventMakers().find(kind);
  return maker == EventMakers().end() ? nullptr : maker->second(Json::object());
}

bool IsConditionKind(const std::string& kind) { return ConditionMakers().contains(kind); }

// Returns the flows that could be read, in asset order, even when others failed. Errors are
// appended and the list is not cleared first, so a caller can gather messages from several reads.
std::vector<std::unique_ptr<TutorialFlow>> Read(const std::string& text, std::vector<std::string>& errors) {
  std::vector<std::unique_ptr<TutorialFlow>> flows;
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which
  // the next check reports like any other wrong shape.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("flows") || !json["flows"].is_array()) {
    errors.push_back("Tutorial flows asset: needs an object with a \"flows\" list");
    return flows;
  }
  const Json& list = json["flows"];
  // A null flow has already left its error, so it is just skipped; i is passed on for that
  // message.
  for (size_t i = 0; i < list.size(); ++i)
    if (std::unique_ptr<TutorialFlow> flow = ReadFlow(list[i], i, errors)) flows.push_back(std::move(flow));
  return flows;
}

}  // namespace TutorialFlowsAsset
