/*
 * Records load steps from the moment this component wakes and sends them to analytics once the
 * services are up. Steps wait in a first-in, first-out queue that is drained at the end of frames.
 */
#include "app/startup/AppLoadFunnelEventController.h"

#include "framework/services/AppServices.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/ads/analytics/IAnalyticsService.h"

void AddLoadFunnelStep(const std::string& step) {
  // Without a live controller the step is dropped, so callers need no check.
  if (AppLoadFunnelEventController* funnel = AppLoadFunnelEventController::Instance()) funnel->AddStep(step);
}

void AppLoadFunnelEventController::Awake() {
  instance = this;
  AppServices::OnInitialized.Subscribe(engine::Action(this, &AppLoadFunnelEventController::OnInitialized));
  gameObject()->engine().AddEndOfFrameListener(engine::Action(this, &AppLoadFunnelEventController::OnEndOfFrame));
}

void AppLoadFunnelEventController::OnDestroy() {
  AppServices::OnInitialized.Unsubscribe(engine::Action(this, &AppLoadFunnelEventController::OnInitialized));
  gameObject()->engine().RemoveEndOfFrameListener(engine::Action(this, &AppLoadFunnelEventController::OnEndOfFrame));
  // A newer instance that has taken over is left in place.
  if (instance == this) instance = nullptr;
}

void AppLoadFunnelEventController::OnInitialized() { isInitialized = true; }

void AppLoadFunnelEventController::AddStep(const std::string& step) {
  const engine::Time& time = gameObject()->engine().time();
  // Time and frame are taken now, so waiting in the queue does not distort them.
  loadFunnelEventsData.push_back(
      LoadFunnelData{step, static_cast<float>(time.realtimeSinceStartup), static_cast<int32_t>(time.frameCount)});
}

void AppLoadFunnelEventController::OnEndOfFrame() {
  // At most one step leaves per frame: three queued before initialization need three frame ends.
  if (!isInitialized || loadFunnelEventsData.empty()) return;
  LoadFunnelData data = std::move(loadFunnelEventsData.front());
  loadFunnelEventsData.pop_front();
  SendLoadFunnelEvent(data);
}

void AppLoadFunnelEventController::SendLoadFunnelEvent(const LoadFunnelData& data) {
  Json payload = Json::object();
  payload["step"] = data.step;
  // Time since start-up, not the length of the step.
  payload["duration"] = data.duration;
  payload["frame"] = data.frame;
  TrackEvent("load_funnel", payload);
}

void AppLoadFunnelEventController::TrackEvent(const std::string& eventName, const Json& payload) {
  AppServices::Analytics()->TrackCustomEvent(eventName, payload, AnalyticsEventType::Standard);
}
