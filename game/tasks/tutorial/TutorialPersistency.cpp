/*
 * Loads and stores the tutorial's progress as one versioned record under a fixed key. Loading
 * unwraps the progress from the record, while saving wraps it in a fresh one and passes that to
 * the save service. The two JSON functions define the stored layout, so their member names must
 * stay the same on both sides. With no save service, loading gives empty data and saving does
 * nothing.
 */
#include "game/tasks/tutorial/TutorialPersistency.h"

#include "ecs/support/JsonCodec.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "game/player/FeatureRecord.h"
#include "save/SaveService.h"

// Looked up on each call when none was given, so an object built before the game services are
// ready starts to work once they are.
SaveService* TutorialPersistency::Service() const {
  if (save != nullptr) return save;
  return GameServices::IsInitialized() ? GameServices::Save() : nullptr;
}

TutorialPersistency::Data TutorialPersistency::Load() {
  SaveService* service = Service();
  if (service == nullptr) return Data{};
  // Through the save service's recovery: a record that does not read is kept
  // aside and the tutorial starts empty, where it would stop every start.
  return FeatureRecord::LoadVersioned<Data>(*service, kKey).value_or(Data{});
}

void TutorialPersistency::SaveNow(const TutorialData& data) {
  Data record;
  record.data = data;
  ForceSave(record, true);
}

void TutorialPersistency::ForceSave(Data& record, bool flush) {
  if (SaveService* service = Service()) service->ForceSave(kKey, record, flush);
}

void TutorialPersistency::Save(const TutorialData& data) {
  SaveService* service = Service();
  if (service == nullptr) return;
  Data record;
  record.data = data;
  service->Save(kKey, record, false);
  service->SaveAll();
}

TutorialData TutorialPersistency::LoadData() { return Load().data; }

Json ToJson(const TutorialPersistency::Data& record) {
  const TutorialData& data = record.data;
  Json checkpoint = Json::object();
  checkpoint["flowId"] = JsonWrite(data.checkpoint.flowId);
  checkpoint["stepId"] = JsonWrite(data.checkpoint.stepId);
  Json body = Json::object();
  body["completedFlows"] = JsonWrite(data.completedFlows);
  body["completedSteps"] = JsonWrite(data.completedSteps);
  body["checkpoint"] = std::move(checkpoint);
  Json json = Json::object();
  json["appVersion"] = record.appVersion;
  json["date"] = JsonWrite(record.date);
  json["data"] = std::move(body);
  return json;
}

void FromJson(const Json& json, TutorialPersistency::Data& record) {
  JsonRequireObject(json, "tutorial record");
  JsonReadMember(json, "appVersion", record.appVersion);
  JsonReadMember(json, "date", record.date);
  // The version and date are already read by now: a record whose data is absent or null keeps them
  // and leaves the progress as it was.
  auto body = json.find("data");
  if (body == json.end() || body->is_null()) return;
  try {
    JsonRequireObject(*body, "tutorial data");
    JsonReadMember(*body, "completedFlows", record.data.completedFlows);
    JsonReadMember(*body, "completedSteps", record.data.completedSteps);
    auto checkpoint = body->find("checkpoint");
    if (checkpoint != body->end() && !checkpoint->is_null()) {
      JsonRequireObject(*checkpoint, "checkpoint");
      JsonReadMember(*checkpoint, "flowId", record.data.checkpoint.flowId);
      JsonReadMember(*checkpoint, "stepId", record.data.checkpoint.stepId);
    }
  } catch (const std::exception& e) {
    // Names the outer member in front of the inner message. Fields read before the failure stay in
    // the record, so a caller that catches this must not use it.
    throw JsonReadError(std::string("data: ") + e.what());
  }
}
