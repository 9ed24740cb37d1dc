#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/LaterTurn.h"

namespace engine {

// The engine's own analytics services. They collect nothing in this build;
// starting them finishes on a later turn, and fails when the player's consent
// check refuses them.
class EngineAnalytics {
 public:
  enum class Outcome { Initialized, ConsentRefused, Failed };
  using Done = std::function<void(Outcome outcome, const std::string& error)>;

  // The process's services.
  static EngineAnalytics& Shared();

  // `done` runs on a later turn, through `post` (by default the end of the
  // current frame).
  void InitializeAsync(Done done, const Post& post = {});
  bool IsInitialized() const { return initialized_; }

  // What the consent check answers: empty lets the services start, a text
  // refuses them with that error.
  void SetConsentRefusal(std::optional<std::string> error) { consentRefusal_ = std::move(error); }
  // Any other failure of the start, with its error; empty: none.
  void SetStartFailure(std::optional<std::string> error) { startFailure_ = std::move(error); }
  void Reset() { *this = EngineAnalytics(); }

 private:
  std::optional<std::string> consentRefusal_;
  std::optional<std::string> startFailure_;
  bool initialized_ = false;
};

}  // namespace engine
