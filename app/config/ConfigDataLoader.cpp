#include "app/config/ConfigDataLoader.h"

#include <algorithm>

#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Json.h"
#include "framework/utils/Dbg.h"
#include "game/core/config/ConfigManager.h"
#include "platform/engine/Engine.h"

void ConfigDataLoader::RegisterPostLoadMethod(const std::string& fileName, PostLoad hook) {
  postLoadMethods.emplace(fileName, std::move(hook));
}

void ConfigDataLoader::Load(Progress progress, Completed completed, std::optional<std::vector<std::string>> variantKeys) {
  AppServices::Mono()->AttachRoutine(Run("Data/", std::move(progress), std::move(completed), std::move(variantKeys)));
}

void ConfigDataLoader::LoadCustom(const std::string& folder, Progress progress, Completed completed) {
  AppServices::Mono()->AttachRoutine(Run(folder, std::move(progress), std::move(completed), std::nullopt));
}

engine::Routine ConfigDataLoader::Run(std::string folder, Progress progress, Completed completed,
                                      std::optional<std::vector<std::string>> variantKeys) {
  (void)progress;  // reported only while a file is still loading
  engine::Resources& resources = engine::Engine::Current().resources();
  const auto indexText = resources.LoadText(folder + "Index");
  if (!indexText) {
    Dbg::LogError("Asset not found " + folder + "Index");
    co_return;
  }
  const Json index = Json::parse(*indexText);
  std::vector<std::string> files;
  for (const Json& name : index.value("dataFiles", Json::array())) files.push_back(name.get<std::string>());
  const Json variants = index.value("variants", Json::object());
  const auto count = static_cast<int32_t>(files.size());
  for (int32_t i = 0; i < count; ++i) {
    const std::string& name = files[static_cast<size_t>(i)];
    std::string file = name;
    bool isVariant = false;
    if (variantKeys && variants.contains(name)) {
      // The first pair, in the index's order, whose key is active decides.
      for (const auto& [key, replacement] : variants[name].items())
        if (std::find(variantKeys->begin(), variantKeys->end(), key) != variantKeys->end()) {
          file = replacement.get<std::string>();
          isVariant = true;
          break;
        }
    }
    // Text resources load at once here: a load already finished when first
    // looked at is not reported and costs no frame.
    const auto text = resources.LoadText(folder + file);
    if (!text) {
      Dbg::LogError("Asset not found " + folder + file);
      continue;
    }
    Dbg::Log("Loading data file " + file);
    const auto loaded = ConfigManager::LoadJsonData(*text);
    const std::vector<ConfigEntity*> entities = loaded ? *loaded : std::vector<ConfigEntity*>{};
    if (auto hook = postLoadMethods.find(name); hook != postLoadMethods.end()) hook->second(entities);
    if (isVariant)
      if (auto hook = postLoadMethods.find(file); hook != postLoadMethods.end()) hook->second(entities);
  }
  if (completed) completed();
}
