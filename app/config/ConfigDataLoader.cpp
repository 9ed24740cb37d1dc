/*
 * Loads the data files named by a folder's index, one per frame, as a routine on the engine-loop
 * bridge. Active variant keys can swap a file for another, and each file's entities go to the
 * hooks registered for it. A missing or unparsable file ends the run through the failed callback.
 */
#include "app/config/ConfigDataLoader.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"

// The first hook for a file name stays: emplace ignores a second one.
void ConfigDataLoader::RegisterPostLoadMethod(const std::string& fileName, PostLoad hook) {
  postLoadMethods.emplace(fileName, std::move(hook));
}

void ConfigDataLoader::Load(Progress progress, Completed completed, std::optional<std::vector<std::string>> variantKeys,
                            Failed failed) {
  AppServices::Mono()->AttachRoutine(
      Run("Data/", std::move(progress), std::move(completed), std::move(variantKeys), std::move(failed)));
}

// Without variant keys the index's "variants" are not applied.
void ConfigDataLoader::LoadCustom(const std::string& folder, Progress progress, Completed completed, Failed failed) {
  AppServices::Mono()->AttachRoutine(
      Run(folder, std::move(progress), std::move(completed), std::nullopt, std::move(failed)));
}

namespace {

// Logged once, then handed to whoever waits for the load.
void Stop(const ConfigDataLoader::Failed& failed, const std::string& error) {
  Dbg::LogError(error);
  if (failed) failed(error);
}

}  // namespace

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine ConfigDataLoader::Run(std::string folder, Progress progress, Completed completed,
                                      std::optional<std::vector<std::string>> variantKeys, Failed failed) {
  engine::Resources& resources = engine::Engine::Current().resources();
  const auto indexText = resources.LoadText(folder + "Index");
  if (!indexText) {
    Stop(failed, "Asset not found " + folder + "Index");
    co_return;
  }
  std::vector<std::string> files;
  Json variants = Json::object();
  try {
    const Json index = Json::parse(*indexText);
    // Without "dataFiles" the list is empty, so the run completes with no progress reported.
    for (const Json& name : index.value("dataFiles", Json::array())) files.push_back(name.get<std::string>());
    variants = index.value("variants", Json::object());
  } catch (const std::exception& e) {
    Stop(failed, "The data index " + folder + "Index cannot be read: " + e.what());
    co_return;
  }
  const auto count = static_cast<int32_t>(files.size());
  for (int32_t i = 0; i < count; ++i) {
    const std::string& name = files[static_cast<size_t>(i)];
    std::string file = name;
    bool isVariant = false;
    // If Shop maps a to ShopA and b to ShopB, active key b loads ShopB; with both active, the pair
    // listed first wins.
    if (variantKeys && variants.contains(name)) {
      // The first pair, in the index's order, whose key is active decides.
      for (const auto& [key, replacement] : variants[name].items())
        if (std::find(variantKeys->begin(), variantKeys->end(), key) != variantKeys->end()) {
          file = replacement.get<std::string>();
          isVariant = true;
          break;
        }
    }
    const auto text = resources.LoadText(folder + file);
    if (!text) {
      // Files before this one have already been loaded and their hooks run; nothing is undone.
      Stop(failed, "Asset not found " + folder + file);
      co_return;
    }
    Dbg::Log("Loading data file " + file);
    std::vector<ConfigEntity*> entities;
    try {
      // When no entities come back, the hooks still run, with an empty list.
      if (const auto loaded = ConfigManager::LoadJsonData(*text)) entities = *loaded;
    } catch (const std::exception& e) {
      Stop(failed, "The data file " + folder + file + " cannot be read: " + e.what());
      co_return;
    }
    // Looked up by the index's name, so a hook on Shop also gets the entities of ShopB; ShopB's
    // own hook follows.
    if (auto hook = postLoadMethods.find(name); hook != postLoadMethods.end()) hook->second(entities);
    if (isVariant)
      if (auto hook = postLoadMethods.find(file); hook != postLoadMethods.end()) hook->second(entities);
    // Text resources load at once here, so each file is reported when done
    // and shown for a frame before the next one.
    if (progress) progress(i, count, 1.0f);
    // No wait after the last file: three files take two waits.
    if (i + 1 < count) co_await engine::NextFrame{};
  }
  if (completed) completed();
}
