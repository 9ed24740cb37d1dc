/*
 * Gathers the live state of the contexts into records, hands them to the persistence store as JSON
 * text and reads them back. Most writers fill a record from the SavedGroups table, some add fields
 * copied by hand, and the record is then stamped and stored. The engine callbacks lead to SaveAll,
 * whose last write flushes the earlier ones, and a resume reads the stored dates back for the
 * offline hooks. A record that does not read is copied aside before its row is removed.
 */
#include "save/SaveService.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "framework/utils/JsonShown.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"
#include "save/ShopData.h"
#include "save/database/IPersistenceService.h"
#include "save/persistence/ICorePersistenceService.h"
#include "save/persistence/KeptForm.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "services/engagement/time/ITimeService.h"

namespace {

// Fills every component-map field the table gives the record; nested fields
// belong to the record's own parts (the shop's), which build themselves.
template <class R>
void WriteGroups(Contexts& contexts, SavedRecord which, R& record) {
  for (const SavedGroup& group : SavedGroups()) {
    // A dotted field such as "shopData.dailyShop" is passed over here; SaveMeta fills that part
    // through ShopData::Create.
    if (group.record != which || group.field.find('.') != std::string_view::npos) continue;
    // A field name the record does not know gives null and is skipped without a word, so a table
    // row and its record member must be spelled alike.
    if (Json* field = JsonField(record, group.field)) *field = WriteSavedGroup(contexts, group);
  }
}

}  // namespace

SaveService::SaveService(IPersistenceService* persistence, ICorePersistenceService* core, IMonoService* monoService,
                         ITimeService* timeService, IErrorReportingService* errorReportingService)
    : persistenceService(persistence),
      corePersistence(core),
      mono(monoService),
      time(timeService),
      errorReporting(errorReportingService) {}

void SaveService::OnInit() {
  if (mono != nullptr) {
    mono->AddPauseListener({this, &SaveService::OnPause});
    mono->AddFocusListener({this, &SaveService::OnFocus});
    mono->AddUpdateListener({this, &SaveService::OnUpdate});
    mono->AddApplicationQuitListener({this, &SaveService::OnApplicationQuit});
  }
  Status = ServiceStatus::INITIALIZED;
}

void SaveService::OnDestroy() {
  // Saves while the service is still whole. During an exit whose quit hook has already saved, this
  // call returns at once.
  SaveAll();
  // The loop outlives this service; a listener left behind would call into freed memory.
  if (mono != nullptr) {
    mono->RemovePauseListener({this, &SaveService::OnPause});
    mono->RemoveFocusListener({this, &SaveService::OnFocus});
    mono->RemoveUpdateListener({this, &SaveService::OnUpdate});
    mono->RemoveApplicationQuitListener({this, &SaveService::OnApplicationQuit});
  }
  Status = ServiceStatus::DESTROYED;
}

DateTime SaveService::UtcNow() const {
  return time ? time->UtcNow() : DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

void SaveService::Stamp(GameSaveData& record) {
  record.appVersion = engine::Engine::Current().application().version;
  // ApplyOfflineTime later reads this date back as the moment the player was last here, so each
  // stamped write moves the start of the time away.
  record.date = UtcNow();
}

void SaveService::Store(const std::string& key, const Json& json, bool flush) {
  // A text that is not UTF-8 must not stop the save; its bad bytes become U+FFFD.
  persistenceService->SetData(key, json.dump(-1, ' ', false, Json::error_handler_t::replace), flush);
}

std::optional<Json> SaveService::LoadJson(const std::string& key) {
  std::optional<std::string> text = persistenceService->GetData(key);
  // A missing record is no error and gives none; only a text that is there and does not parse
  // throws. LoadOrSetAside relies on the difference, since a throw sends the record aside.
  if (!text) return std::nullopt;
  // No record the game writes nests this deep; reading, copying or writing
  // out a value that does would recurse past the stack.
  try {
    return ParseBoundedJson(*text, kMaxRecordDepth);
  } catch (const std::invalid_argument& e) {
    throw JsonReadError("The save record " + key + " is " + e.what());
  }
}

bool SaveService::Persists(const std::string& worldId) {
  ConfigEntity* config = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), worldId);
  // A world with no config entity, or with one that lacks a WorldConfig, counts as not persisting,
  // so SaveWorld and LoadWorld both pass it over.
  return config != nullptr && config->hasWorldConfig() && config->worldConfig().persist;
}

std::optional<BoardSaveData> SaveService::LoadWorld(const std::string& worldId) {
  if (!Persists(worldId)) return std::nullopt;
  return Load<BoardSaveData>(worldId);
}

void SaveService::Report(const std::exception& error, const std::string& what) {
  Dbg::LogError(what + ": " + error.what());
  if (errorReporting != nullptr) {
    const Json data = {{"what", what}};
    errorReporting->Exception(error, &data);
  }
}

std::string SaveService::KeptForm(const std::string& bytes) { return ::KeptForm(bytes); }

std::string SaveService::KeepCorrupt(const std::string& key, const std::string& text, bool removeOriginal) {
  try {
    const std::string kept = KeptForm(text);
    std::string aside = key + ".corrupt";
    bool held = false;
    // The first name has no number, so counting starts at 2: for meta_data the names tried are
    // meta_data.corrupt, meta_data.corrupt2, meta_data.corrupt3. The loop ends either on a free
    // name or on a copy that already holds the same text.
    for (int n = 2; persistenceService->Has(aside); ++n) {
      // A start that finds the same record again keeps no second copy.
      if ((held = persistenceService->GetData(aside) == kept)) break;
      aside = key + ".corrupt" + std::to_string(n);
    }
    // Flushed at once, because the removal below must not come before the copy is written.
    if (!held) persistenceService->SetData(aside, kept, true);
    // The copy is only in memory: the stored row is all there is of the record.
    if (persistenceService->WriteFailed()) return aside + " in memory only, and the stored row stays";
    if (removeOriginal) persistenceService->Remove(key);
    return aside;
  } catch (const std::exception& e) {
    // Whatever the store throws becomes part of the returned note, so callers can put the result
    // straight into their report without a guard of their own.
    return std::string("nothing (") + e.what() + "), and the stored row stays";
  }
}

void SaveService::KeepStoredWorldUntilPlayed(const std::string& worldId) {
  // One world is remembered at a time: a second call replaces both the id and the touch count the
  // first one left.
  keptWorld_ = worldId;
  keptAtTouch_ = InputController::TouchesBegun();
}

void SaveService::SetAsideUnreadable(const std::string& key, const std::exception& error) {
  // Noted before anything can fail, so WasSetAside answers true even when no copy could be made.
  setAside_.insert(key);
  std::optional<std::string> text;
  try {
    // The store itself may be what failed, so this second read can throw as well. The text then
    // stays empty, nothing is copied or removed, and the report says the record was kept as
    // "nothing".
    text = persistenceService->GetData(key);
  } catch (const std::exception&) {
  }
  const std::string size = text ? " (" + std::to_string(text->size()) + " bytes)" : std::string();
  const std::string aside = text ? KeepCorrupt(key, *text, /*removeOriginal=*/true) : std::string("nothing");
  Report(error, "The save record " + key + size + " does not read and was kept as " + aside + "; it starts new");
}

void SaveService::KeepStored(const std::string& key, const std::string& why) {
  std::optional<std::string> text = persistenceService->GetData(key);
  if (!text) return;
  const std::string aside = KeepCorrupt(key, *text, /*removeOriginal=*/false);
  Report(std::runtime_error(why), "The save record " + key + " (" + std::to_string(text->size()) +
                                      " bytes) loaded with fields left out; as stored it was kept as " + aside);
}

void SaveService::ContinueGuidStream() {
  // FNV-1a over every stored key and text: the same folder, the same stream.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const std::string& text) {
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    // Closes each text with a byte that no UTF-8 text contains, so the pair "ab", "c" does not
    // hash like the pair "a", "bc".
    hash = (hash ^ 0xFFu) * 1099511628211ull;
  };
  std::vector<std::string> keys = persistenceService->Keys();
  // With nothing stored there are no earlier ids to avoid, and the stream stays where it is.
  if (keys.empty()) return;
  for (const std::string& key : keys) {
    // Key and text are mixed in turn, so the result also depends on the order in which Keys
    // returns them.
    mix(key);
    mix(persistenceService->GetData(key).value_or(std::string()));
  }
  ContinueGuids(hash);
}

void SaveService::SaveWorld(bool flush) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* world = contexts.game().worldEntity();
  if (world == nullptr || world->isDestroyed() || world->isDisableWorldSaving()) return;
  const std::string& id = world->world().id;
  if (!Persists(id)) return;
  if (!isGameLaunched || isDeleted) return;
  if (keptWorld_ == id) {
    // Entry left fields of the stored record out: until the player has
    // played, writing would only lose them; once played, they stay aside.
    if (InputController::TouchesBegun() == keptAtTouch_) return;
    // Forgotten before the copy is made, so the stored text is kept aside once and later saves of
    // this world go straight to writing.
    keptWorld_.clear();
    if (std::optional<std::string> text = persistenceService->GetData(id)) {
      const std::string aside = KeepCorrupt(id, *text, /*removeOriginal=*/false);
      Report(std::runtime_error("fields of it did not read"), "The world record " + id + " (" +
                                                                  std::to_string(text->size()) +
                                                                  " bytes) is written anew after play; as stored it "
                                                                  "was kept as " +
                                                                  aside);
    }
  }
  BoardSaveData record;
  WriteGroups(contexts, SavedRecord::World, record);
  // The warehouse lives in the meta context but belongs to the world's record, and it is a plain
  // value with no group row, so it is copied by hand.
  if (contexts.meta().hasWarehouse()) record.warehouse = contexts.meta().warehouse().plants;
  Save(id, record, flush);
}

void SaveService::SaveMap(bool flush) {
  Contexts& contexts = Contexts::sharedInstance();
  // Without map buildings the record would hold an empty list and replace the stored one, so
  // nothing is written then, nor away from the main board.
  if (!contexts.game().isMainBoard() || contexts.game().GetGroup(GameMatcher::MapBuilding()).count() == 0) return;
  MapSaveData record;
  WriteGroups(contexts, SavedRecord::Map, record);
  Save(kMapKey, record, flush);
}

bool SaveService::SaveMeta(bool flush) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // The level is tested here because its value is read further down without another check. The two
  // flags are tested although Save tests them too, since the return value must tell SaveAll
  // whether anything was handed over.
  if (!meta.hasCurrentLevel() || !isGameLaunched || isDeleted) return false;
  MetaSaveData record;
  WriteGroups(contexts, SavedRecord::Player, record);
  record.shopData = ToJson(ShopData::Create());
  // Where a component is absent, the record keeps the default of its own field; the same holds for
  // the other guarded copies below.
  if (meta.hasStats()) record.statsData = meta.stats().data;
  if (meta.hasPlayerLevel()) record.playerLevel = meta.playerLevel().currentLevel;
  if (meta.hasHeroUpgrades()) record.lastUnlockedHeroSkillIndex = meta.heroUpgrades().lastUnlockedSkillIndex;
  record.currentLevel = meta.currentLevel().value;
  if (meta.hasCompletedOrder()) record.completedOrder = meta.completedOrder().value;
  record.isMultiOrderUnlocked = meta.isMultiOrderUnlocked();
  record.isHeroBotBoosterPurchased = meta.isHeroBotBoostPurchased();
  record.isDroneBoostPurchased = meta.isDroneBoostPurchased();
  if (contexts.config().hasAirdropConfig())
    record.airdropEventStartDate = contexts.config().airdropConfig().airdropStartDate;
  if (meta.hasAirdropTimer()) {
    const AirdropTimerComponent& airdrop = meta.airdropTimer();
    record.airdropLastState = airdrop.lastState;
    record.airdropCurrentState = airdrop.currentState;
    record.airdropStartTime = airdrop.startTime;
    record.airdropEndTime = airdrop.endTime;
    record.airdropSeed = airdrop.seed;
    record.airdropRewardCounters = airdrop.rewardCounters;
  }
  Save(kMetaKey, record, flush);
  return true;
}

void SaveService::SaveChapter(bool flush) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  entities::Group& tasks = game.GetGroup(GameMatcher::ChapterTask());
  GameEntity* chapter = game.chapterEntity();
  // The record is stored under the chapter's own id, so without that id there is no key to write
  // to. SaveAll writes neither this record nor the road board's.
  if (tasks.count() == 0 || chapter == nullptr || !chapter->hasUniqueId()) return;
  RenovationSaveData record;
  record.isCompleted = chapter->isChapterCompleted();
  std::vector<const GameEntity*> ordered;
  for (const GameEntity* task : tasks.GetEntities<GameEntity>()) ordered.push_back(task);
  // Creation order, so the same chapter always writes the same record.
  std::sort(ordered.begin(), ordered.end(),
            [](const GameEntity* a, const GameEntity* b) { return a->creationIndex() < b->creationIndex(); });
  for (const GameEntity* task : ordered) {
    if (!task->hasUniqueId()) continue;
    // Completed is asked first, so a task that is both completed and available lands in
    // `unlockeds` only. A task that is neither appears in neither list.
    if (task->isChapterTaskCompleted())
      record.unlockeds.push_back(task->uniqueId().id);
    else if (task->isChapterTaskAvailable())
      record.unlockables.push_back(task->uniqueId().id);
  }
  Save(chapter->uniqueId().id, record, flush);
}

void SaveService::SaveRoadBoard(bool flush) {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasRoadBoard()) return;
  RoadBoardSaveData record;
  WriteGroups(contexts, SavedRecord::RoadBoard, record);
  Save(kRoadBoardKey, record, flush);
}

bool SaveService::SaveAll() {
  if (!isGameLaunched || isDeleted) return false;
  // Quitting runs the quit hook, then the start-up object's and this
  // service's tear-down; nothing plays in between, so one save serves all.
  const bool quitting = engine::Engine::HasCurrent() && engine::Engine::Current().application().isQuitting;
  // The exit's later calls stop here and return false, so Saved is raised at most once for them.
  if (quitting && savedOnQuit_) return false;
  // Assigned on every full save, not only set: a save made while the application is not quitting
  // clears the mark again.
  savedOnQuit_ = quitting;
  // Any full save restarts the interval. If a pause saves at 200 s, the count begins again at 0
  // and the periodic save waits a whole interval more.
  passedTimeSinceLastSave = 0;
  corePersistence->Save(true);
  SaveWorld(false);
  SaveMap(false);
  // Its flush carries the world and map records too.
  const bool wrote = SaveMeta(true) && !persistenceService->WriteFailed();
  Dbg::Log("All data is saved. Save Date:" + UtcNow().ToIsoString(), "00BFFF");
  if (wrote) Saved.Raise();
  return wrote;
}

void SaveService::OnUpdate() {
  passedTimeSinceLastSave += engine::GetTime().deltaTime;
  // Exactly 300 s still waits; the save runs on the first frame that goes beyond.
  if (passedTimeSinceLastSave <= kSaveInterval) return;
  Dbg::Log(std::to_string(passedTimeSinceLastSave) + " seconds passed, executing periodic save");
  SaveAll();
}

void SaveService::OnPause(bool paused) {
  if (paused) {
    SaveAll();
    return;
  }
  // Starts the interval afresh, so that no periodic save falls due right after the return and
  // moves the stored dates forward.
  passedTimeSinceLastSave = 0;
  AddOfflineTime();
}

void SaveService::OnFocus(bool focused) {
  // Gaining focus does nothing; time away is caught up only when a pause ends.
  if (!focused) SaveAll();
}

void SaveService::AddOfflineTime() {
  try {
    ApplyOfflineTime();
  } catch (const std::exception& e) {
    // A record that does not read only costs the catch-up; the loop goes on.
    Report(e, "Time away was not applied");
  }
}

void SaveService::ApplyOfflineTime() {
  Contexts& contexts = Contexts::sharedInstance();
  std::optional<MetaSaveData> meta = LoadOrSetAside<MetaSaveData>(kMetaKey);
  // Each hook gets the date of its own record, because the player, world and map records can be
  // written at different times.
  if (meta && isGameLaunched && offlineTime.meta) offlineTime.meta(meta->date);
  GameContext& game = contexts.game();
  GameEntity* state = game.activeGameStateEntity();
  if (GameEntity* world = game.worldEntity()) {
    std::optional<BoardSaveData> board;
    if (Persists(world->world().id)) board = LoadOrSetAside<BoardSaveData>(world->world().id);
    // The world's time is caught up only while a level is being played, and the map's further down
    // only in the map state, so one resume runs at most one of them if those states exclude each
    // other.
    if (board && state && state->isLevelGameState() && offlineTime.world)
      offlineTime.world(world->world().id, board->date);
  }
  if (game.GetGroup(GameMatcher::IslandCooldown()).count() > 0) {
    std::optional<MapSaveData> map = LoadOrSetAside<MapSaveData>(kMapKey);
    if (map && state && state->isMapGameState() && offlineTime.map) offlineTime.map(map->date);
  }
}

void SaveService::DeleteAllAndQuit() {
  Dbg::Log("Deleting all saved data");
  // Comes first: otherwise a later SaveAll, such as the one at tear-down, would still try to write
  // the live state.
  DisableSaving();
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  prefs.DeleteAll();
  prefs.Save();
  // Else the next settings save would bring the install's identity back.
  corePersistence->Clear();
  persistenceService->DeleteEverything();
}

void SaveService::ResetGame() { GameServices::Save()->DeleteAllAndQuit(); }
