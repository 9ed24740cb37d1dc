#pragma once

#include <string>

#include "framework/utils/Event.h"

struct FeatureUnlockedTutorialEventData {
  std::string id;
};

struct CurrencyTutorialEventData {
  std::string id;
};

// One kind of event the tutorial's steps wait for.
template <class... Data>
class TutorialEvent {
 public:
  Event<const Data&...> listeners;

  void SendEvent(const Data&... data) const { listeners.Raise(data...); }
};

// The game's events for the tutorial. Only the dispatch exists so far; the
// flows that listen come with the tutorial feature.
struct TutorialEvents {
  static inline TutorialEvent<FeatureUnlockedTutorialEventData> FeatureUnlocked;
  static inline TutorialEvent<> GoldsEarned;
  static inline TutorialEvent<CurrencyTutorialEventData> CurrencyEarned;
  static inline TutorialEvent<> FarmUpgraded;
};
