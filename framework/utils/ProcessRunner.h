#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;  // the exit status, or 128 + signal number
  std::string output;
  std::string error;
};

// Runs a program found on PATH with its arguments handed over one by one, never
// through a shell, so no argument can change what is run. Standard input is
// empty; output and error are collected. Throws std::runtime_error when the
// program cannot be started.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory);
