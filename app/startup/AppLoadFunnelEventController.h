#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "framework/utils/JsonFwd.h"
#include "platform/engine/Behaviour.h"

// Records how far and how fast start-up gets: each step with the real time
// since start and the frame, sent as "load_funnel" events one per frame once
// the framework services are up.
class AppLoadFunnelEventController final : public engine::Behaviour {
 public:
  struct LoadFunnelData {
    std::string step;
    float duration = 0;
    int32_t frame = 0;
  };

  static AppLoadFunnelEventController* Instance() { return instance; }

  void AddStep(const std::string& step);
  void SendLoadFunnelEvent(const LoadFunnelData& data);
  void TrackEvent(const std::string& eventName, const Json& payload);

  size_t queuedSteps() const { return loadFunnelEventsData.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  void OnEndOfFrame();

  static inline AppLoadFunnelEventController* instance = nullptr;
  std::deque<LoadFunnelData> loadFunnelEventsData;
  bool isInitialized = false;
};

// Records a step on the current controller, if there is one.
void AddLoadFunnelStep(const std::string& step);
