#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "save/GameSaveData.h"

class Contexts;
class ICorePersistenceService;
class IErrorReportingService;
class IMonoService;
class IPersistenceService;
class ITimeService;

// Turns the player's state into the save records and back. The full save
// (SaveAll) runs every 300 s of frame time and on pause, focus loss, quit
// and tear-down (once for the whole exit); nothing is written before the
// game has launched, so a half-loaded state is never saved.
class SaveService final : public AbstractService {
 public:
  static constexpr const char* kMetaKey = "meta_data";
  static constexpr const char* kMapKey = "map_data";
  static constexpr const char* kRoadBoardKey = "road_board_data";
  static constexpr float kSaveInterval = 300;
  // A stored record nested deeper than this does not read.
  static constexpr size_t kMaxRecordDepth = 64;

  // `mono`, `time` and `errorReporting` may be null in tests: then no loop
  // listeners are registered, the date is the engine's universal clock, and
  // errors only reach the log.
  SaveService(IPersistenceService* persistence, ICorePersistenceService* corePersistence, IMonoService* mono = nullptr,
              ITimeService* time = nullptr, IErrorReportingService* errorReporting = nullptr);

  // What a resume catches up on from the stored records' dates: the
  // island's offline time, which the composition root sets. Left empty, a
  // resume still reads the records and catches nothing up.
  struct OfflineTimeHooks {
    void (*meta)(const DateTime& lastDate) = nullptr;
    void (*world)(const std::string& worldId, const DateTime& lastDate) = nullptr;
    void (*map)(const DateTime& lastDate) = nullptr;
  };
  OfflineTimeHooks offlineTime;

  // While false, the ordinary saves are skipped; start-up sets it.
  bool isGameLaunched = false;
  float passedTimeSinceLastSave = 0;

  void OnInit() override;
  void OnDestroy() override;

  void SetGameLaunched(bool launched) { isGameLaunched = launched; }

  // Stamps the record and stores it, once launched and while saving is on.
  template <class R>
  void Save(const std::string& key, R& record, bool flush) {
    if (!isGameLaunched || isDeleted) return;
    ForceSave(key, record, flush);
  }
  template <class R>
  void ForceSave(const std::string& key, R& record, bool flush) {
    Stamp(record);
    Store(key, ToJson(record), flush);
  }
  // Stores the record as it is, unstamped, also before launch.
  template <class R>
  void Set(const std::string& key, const R& record, bool flush) {
    Store(key, ToJson(record), flush);
  }
  // The stored record, or none. A record that does not read throws: a
  // feature reads its record through LoadOrSetAside or inside a Guard
  // (scripts/check-records holds the few places that do).
  template <class R>
  std::optional<R> Load(const std::string& key) {
    std::optional<Json> json = LoadJson(key);
    if (!json) return std::nullopt;
    R record;
    FromJson(*json, record);
    return record;
  }

  // The stored record read field by field (FromJsonByField), or none;
  // `prepare` sees the stored JSON first (to bound what the typed read
  // would refuse).
  template <class R>
  std::optional<R> LoadByField(const std::string& key, std::vector<UnreadField>& unread) {
    return LoadByField<R>(key, unread, [](Json&) {});
  }
  template <class R, class Prepare>
  std::optional<R> LoadByField(const std::string& key, std::vector<UnreadField>& unread, Prepare&& prepare) {
    std::optional<Json> json = LoadJson(key);
    if (!json) return std::nullopt;
    prepare(*json);
    R record;
    FromJsonByField(*json, record, unread);
    return record;
  }

  std::optional<MetaSaveData> LoadMeta() { return Load<MetaSaveData>(kMetaKey); }
  std::optional<MapSaveData> LoadMap() { return Load<MapSaveData>(kMapKey); }
  std::optional<RoadBoardSaveData> LoadRoadBoard() { return Load<RoadBoardSaveData>(kRoadBoardKey); }
  // Whether the world's configuration keeps its record.
  static bool Persists(const std::string& worldId);
  // None for a world whose configuration does not persist, stored or not.
  std::optional<BoardSaveData> LoadWorld(const std::string& worldId);
  std::optional<RenovationSaveData> LoadChapter(const std::string& chapterId) {
    return Load<RenovationSaveData>(chapterId);
  }

  // The one recovery path of every record: `load` reads, migrates and
  // loads the record under `key`, and whatever it throws, `undo` takes back
  // what it built, the stored text is kept aside (SetAsideUnreadable) and
  // false comes back, so one bad record never stops the game.
  template <class Work, class Undo>
  bool Guard(const std::string& key, Work&& load, Undo&& undo) {
    try {
      load();
      return true;
    } catch (const std::exception& e) {
      undo();
      SetAsideUnreadable(key, e);
      return false;
    }
  }
  // The stored record, or none, also when it does not read (it is kept aside).
  template <class R>
  std::optional<R> LoadOrSetAside(const std::string& key) {
    return LoadOrSetAside<R>(key, [](const R&) {});
  }
  // The same, with `check` run on the record read: what it throws makes the
  // record unreadable too (an appVersion that is no version, say).
  template <class R, class Check>
  std::optional<R> LoadOrSetAside(const std::string& key, Check&& check) {
    std::optional<R> record;
    Guard(
        key,
        [&] {
          record = Load<R>(key);
          if (record) check(*record);
        },
        [&] { record.reset(); });
    return record;
  }
  // Whether this process kept the record under `key` aside as unreadable.
  bool WasSetAside(const std::string& key) const { return setAside_.contains(key); }

  // A record that does not read: its bytes are copied to "<key>.corrupt"
  // (or the first free ".corruptN"; a copy of the same bytes is not made
  // twice), and only once that copy is in the file does the record go, so a
  // store that cannot be written keeps its row. Never throws.
  void SetAsideUnreadable(const std::string& key, const std::exception& error);
  // A record that loaded with fields left out: its bytes are copied aside as
  // above and the record stays, for the next save to write anew.
  void KeepStored(const std::string& key, const std::string& why);
  // How a copy aside holds the bytes: the text itself when it is UTF-8,
  // else {"base64": the bytes in Base64}.
  static std::string KeptForm(const std::string& bytes);

  // Entry left fields of the world's stored record out: the record is not
  // written until the player has touched the game, and the first write
  // after that keeps the stored text aside first, as for an unreadable one.
  void KeepStoredWorldUntilPlayed(const std::string& worldId);

  // A seeded run draws its GUIDs from a stream fixed by the run seed; over
  // a data folder another seeded run wrote, that stream would hand out the
  // ids the loaded state already holds. So the stream goes on from the
  // stored records: it restarts from the run seed mixed with a hash of
  // them. A run with no seed is left alone.
  void ContinueGuidStream();

  void SaveWorld(bool flush);
  void SaveMap(bool flush);
  // Whether the player's record was handed to the store: false before
  // launch, once saving stopped, or without a level to save.
  bool SaveMeta(bool flush);
  void SaveChapter(bool flush);
  void SaveRoadBoard(bool flush);
  // True when the player's record reached the disk: false before launch,
  // once saving stopped, when the exit's save already ran, and when the
  // flush failed.
  bool SaveAll();
  // After every SaveAll that returned true. What the player's record held
  // then is on the disk.
  Event<> Saved;

  // Stops every later save.
  void DisableSaving() { isDeleted = true; }
  bool IsSavingDisabled() const { return isDeleted; }
  // Stops saving, deletes every player preference, the core settings held
  // in memory and every database record with the copies kept beside it; the
  // database then refuses every later write of this process. It does not
  // quit the application.
  void DeleteAllAndQuit();
  static void ResetGame();

  void AddOfflineTime();

  // The time service's universal now (the engine's clock without one).
  DateTime UtcNow() const;

  // The engine-loop callbacks.
  void OnUpdate();
  void OnPause(bool paused);
  void OnFocus(bool focused);
  void OnApplicationQuit() { SaveAll(); }

 private:
  void Stamp(GameSaveData& record);
  void Store(const std::string& key, const Json& json, bool flush);
  std::optional<Json> LoadJson(const std::string& key);
  void ApplyOfflineTime();
  void Report(const std::exception& error, const std::string& what);
  // The name of the copy, or a note of why there is none. Never throws.
  std::string KeepCorrupt(const std::string& key, const std::string& text, bool removeOriginal);

  IPersistenceService* persistenceService;
  ICorePersistenceService* corePersistence;
  IMonoService* mono;
  ITimeService* time;
  IErrorReportingService* errorReporting;
  bool isDeleted = false;
  bool savedOnQuit_ = false;        // a full save ran since the application began quitting
  std::set<std::string> setAside_;  // SetAsideUnreadable
  std::string keptWorld_;           // KeepStoredWorldUntilPlayed
  int64_t keptAtTouch_ = 0;
};
