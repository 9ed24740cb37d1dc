#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The restart in place's log lines, in the order the chain writes them; the
// last is its one-time handler of the start-up's completion.
inline const std::vector<std::string>& ReloadChain() {
  static const std::vector<std::string> lines = {"Reload Scene Loaded",
                                                 "Init Scene UnLoaded",
                                                 "UI Scene UnLoaded",
                                                 "Init Scene Loaded",
                                                 "Reload Scene UnLoaded",
                                                 "Load complete",
                                                 "Subscribing to Init.InitializationCompleted",
                                                 "Unsubscribing from Init.InitializationCompleted"};
  return lines;
}

// Every chain line among `texts` from `from` on, in the order they came,
// with the index of the text that holds it.
inline std::vector<std::pair<std::string, size_t>> FindReloadChain(const std::vector<std::string>& texts,
                                                                   size_t from = 0) {
  std::vector<std::pair<std::string, size_t>> seen;
  for (size_t i = from; i < texts.size(); ++i)
    for (const std::string& line : ReloadChain())
      if (texts[i].find("]" + line) != std::string::npos || texts[i].find("] " + line) != std::string::npos)
        seen.emplace_back(line, i);
  return seen;
}

}  // namespace testing_support
