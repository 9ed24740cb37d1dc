#pragma once

#include <optional>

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

  // The stored record, or a new one with empty data. A record that does not
  // read throws.
  Data Load();
  // Stamps and writes the record, also before the game has launched.
  void ForceSave(Data& record, bool flush);
  std::optional<TutorialData> LoadData() override;

 private:
  SaveService* Save() const;

  SaveService* save;
};

Json ToJson(const TutorialPersistency::Data& record);
// Throws JsonReadError naming the field that does not fit.
void FromJson(const Json& json, TutorialPersistency::Data& record);
