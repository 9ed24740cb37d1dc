/*
 * Runs git commands as child processes, passing each argument as a separate list element. Every
 * command goes through Run, which takes the program and working directory from the shared
 * Settings; only GetBranchName uses the output.
 */
#include "framework/utils/Git.h"

#include "framework/utils/ProcessRunner.h"

namespace {

std::string Run(std::vector<std::string> arguments) {
  const auto& settings = Git::Settings();
  return RunProcess(settings.program, arguments, settings.workingDirectory).output;
}

// "--" ends the options, so a path that starts with "-" stays a path.
std::vector<std::string> WithPaths(std::vector<std::string> command, const std::vector<std::string>& filePaths) {
  command.push_back("--");
  command.insert(command.end(), filePaths.begin(), filePaths.end());
  return command;
}

}  // namespace

Git::ProcessSettings& Git::Settings() {
  // Built on the first call, so the working directory is the one current then; changes through the
  // returned reference apply to later commands.
  static ProcessSettings settings{"git", std::filesystem::current_path()};
  return settings;
}

std::string Git::GetBranchName() {
  const std::string output = Run({"rev-parse", "--abbrev-ref", "HEAD"});
  // Without a newline, find gives npos and substr keeps the whole output.
  std::string line = output.substr(0, output.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Git::GitAdd(const std::vector<std::string>& filePaths) { Run(WithPaths({"add"}, filePaths)); }

void Git::GitClean(const std::vector<std::string>& filePaths) { Run(WithPaths({"clean", "-f"}, filePaths)); }

void Git::GitRestore(const std::vector<std::string>& filePaths) { Run(WithPaths({"restore"}, filePaths)); }

void Git::GitCommit(const std::string& message) { Run({"commit", "-m", message}); }

void Git::GitPush() { Run({"push"}); }
