/*
 * Holds one shared state and settles each start on a later turn, a consent refusal before any
 * other failure.
 */
#include "platform/engine/EngineAnalytics.h"

#include <utility>

namespace engine {

EngineAnalytics& EngineAnalytics::Shared() {
  static EngineAnalytics shared;
  return shared;
}

void EngineAnalytics::InitializeAsync(Done done, const Post& post) {
  // The refusals are read when this runs, so one set after the call still counts.
  auto finish = [this, done = std::move(done)] {
    if (consentRefusal_) {
      if (done) done(Outcome::ConsentRefused, *consentRefusal_);
      return;
    }
    if (startFailure_) {
      if (done) done(Outcome::Failed, *startFailure_);
      return;
    }
    initialized_ = true;
    if (done) done(Outcome::Initialized, {});
  };
  if (post)
    post(std::move(finish));
  else
    RunAtEndOfFrame(std::move(finish));
}

}  // namespace engine
