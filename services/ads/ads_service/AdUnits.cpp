/*
 * Ends an advert unit's run by resetting its load state and calling the waiting callback at most
 * once.
 */
#include "services/ads/ads_service/AdUnits.h"

#include <utility>

#include "framework/utils/Dbg.h"

void InterstitialAd::RegisterEvents() { Dbg::Log("RegisterEvents"); }

void InterstitialAd::Complete() {
  state = AdUnitState::NOT_LOADED;
  // Taken out first: the callback may show the next advert.
  std::function<void()> done = std::move(OnComplete);
  OnComplete = nullptr;
  if (done) done();
}

// A reward followed by a close calls this twice; the first call empties OnComplete, so the later
// false reaches nobody.
void RewardedVideoAd::Complete(bool earned) {
  state = AdUnitState::NOT_LOADED;
  std::function<void(bool)> done = std::move(OnComplete);
  OnComplete = nullptr;
  if (done) done(earned);
}

// A failed load leaves the callback waiting, while a failed playback below completes it with
// false.
void RewardedVideoAd::OnAdFailedCallback(const std::string&) { state = AdUnitState::NOT_LOADED; }

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string&) { Complete(false); }

void InterstitialAd::AddCompletion(std::function<void()> done) {
  if (!done) return;
  // Wraps the earlier callback, so callers are answered in the order they were added.
  OnComplete = [before = std::move(OnComplete), done = std::move(done)] {
    if (before) before();
    done();
  };
}

void RewardedVideoAd::AddCompletion(std::function<void(bool)> done) {
  if (!done) return;
  OnComplete = [before = std::move(OnComplete), done = std::move(done)](bool earned) {
    if (before) before(earned);
    done(earned);
  };
}
