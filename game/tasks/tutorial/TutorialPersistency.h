#pragma once

#include "framework/utils/JsonFwd.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "save/GameSaveData.h"

class SaveService;

// Stores the tutorial record "tutorial" through the save service.
class TutorialPersistency final : public ITutorialPersistency {
 public:
  static constexpr const char* kKey = "tutorial";

  struct Data : GameSaveData {
    TutorialData data;
  };

  // Without a save service, the game's registered one.
  explicit TutorialPersistency(SaveService* save = nullptr) : save(save) {}

  // The stored record, or a new one with empty data, also when the stored
  // one does not read or its appVersion is no version: the save service then
  // keeps it aside.
  Data Load();
  // Stamps and writes the record, also before the game has launched.
  void ForceSave(Data& record, bool flush);
  // Writes the record without flushing, then saves the whole game; both
  // only once the game has launched.
  void Save(const TutorialData& data) override;
  TutorialData LoadData() override;
  // Stamps and writes the data at once, also before the game has launched.
  void SaveNow(const TutorialData& data) override;

 private:
  SaveService* Service() const;

  SaveService* save;
};

Json ToJson(const TutorialPersistency::Data& record);
// Throws JsonReadError naming the field that does not fit.
void FromJson(const Json& json, TutorialPersistency::Data& record);
