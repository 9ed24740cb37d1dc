#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The version-control command line for editor tooling. Each call runs the
// program to its end; exit codes and error output are not examined. Paths and
// messages go over as separate arguments, never through a shell.
class Git {
 public:
  struct ProcessSettings {
    std::string program = "git";
    std::filesystem::path workingDirectory;
  };
  // Shared by every call; made on first use with the process's current
  // directory.
  static ProcessSettings& Settings();

  // The first line of "rev-parse --abbrev-ref HEAD".
  static std::string GetBranchName();
  static void GitAdd(const std::vector<std::string>& filePaths);
  // Removes the listed untracked paths, by force.
  static void GitClean(const std::vector<std::string>& filePaths);
  static void GitRestore(const std::vector<std::string>& filePaths);
  static void GitCommit(const std::string& message);
  static void GitPush();
};
