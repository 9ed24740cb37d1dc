/*
 * Turns the storage module's asynchronous calls into blocking ones by waiting on each task. Every
 * public method here first refuses the I/O thread and only then starts its call. The deleted flag,
 * set by DeleteEverything, stops SetData alone, so reads and removals still go through afterwards.
 */
#include "backend/modules/persistence/PersistenceModule.h"

#include <stdexcept>
#include <utility>

#include "platform/async/IoThread.h"

namespace backend::persistence {

namespace {

// Before the call starts, so that a refused wait sends nothing.
void RefuseOnIoThread() {
  if (async::IsIoThread())
    throw std::logic_error("The game data is not waited for on the client's I/O thread, which delivers the answer");
}

}  // namespace

void PersistenceModule::RefuseAfterDelete() const {
  if (deleted) throw std::logic_error("The game data was deleted; this run writes no more of it");
}

bool PersistenceModule::Has(const std::string& key) {
  RefuseOnIoThread();
  return storageModule.HasGameData(key).Wait();
}

std::optional<std::string> PersistenceModule::GetData(const std::string& key) {
  RefuseOnIoThread();
  // An absent key gives nullopt, so a caller can tell it from a record that holds an empty text.
  if (!storageModule.HasGameData(key).Wait()) return std::nullopt;
  return storageModule.LoadGameData(key).Wait().Value;
}

void PersistenceModule::SetData(const std::string& key, std::string jsonText, bool) {
  RefuseOnIoThread();
  RefuseAfterDelete();
  storageModule.SaveGameData(key, std::move(jsonText)).Wait();
}

void PersistenceModule::Remove(const std::string& key) {
  RefuseOnIoThread();
  storageModule.RemoveGameData(key).Wait();
}

void PersistenceModule::RemoveAll() {
  RefuseOnIoThread();
  storageModule.RemoveAllGameData().Wait();
}

void PersistenceModule::DeleteEverything() {
  RefuseOnIoThread();
  storageModule.RemoveAllGameData().Wait();
  // Set only after the wait succeeds: when the removal fails, the exception leaves the flag false
  // and later writes are still accepted.
  deleted = true;
}

std::vector<std::string> PersistenceModule::Keys() {
  RefuseOnIoThread();
  std::vector<std::string> keys;
  for (const storage::GameDataVersion& entry : storageModule.GetAllKeys().Wait()) keys.push_back(entry.Key);
  return keys;
}

}  // namespace backend::persistence
