#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

class ConfigEntity;

// Loads the configuration: the index names the data files in load order and,
// per file, variant files that replace it under an active A/B-test key. Each
// file's records go to the configuration manager; hooks registered by file
// name then see the entities it created or updated. A file that is missing
// or cannot be read stops the load: the game must not run, and save, with
// part of its configuration.
class ConfigDataLoader {
 public:
  using PostLoad = std::function<void(const std::vector<ConfigEntity*>&)>;
  using Progress = std::function<void(int32_t file, int32_t files, float fileProgress)>;
  using Completed = std::function<void()>;
  // Why the load stopped; the completion action is then never invoked.
  using Failed = std::function<void(const std::string& error)>;

  // The first hook for a name stays.
  void RegisterPostLoadMethod(const std::string& fileName, PostLoad hook);
  void Load(Progress progress, Completed completed, std::optional<std::vector<std::string>> variantKeys,
            Failed failed = nullptr);
  void LoadCustom(const std::string& folder, Progress progress, Completed completed, Failed failed = nullptr);

  // The loading routine itself (the bridge runs it frame by frame). The
  // progress action hears each file once it is loaded, and every file but
  // the last costs a frame, so a loading screen can show it.
  engine::Routine Run(std::string folder, Progress progress, Completed completed,
                      std::optional<std::vector<std::string>> variantKeys, Failed failed = nullptr);

 private:
  std::map<std::string, PostLoad> postLoadMethods;
};
