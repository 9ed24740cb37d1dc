#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/services/IService.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AnalyticsPayload.h"

class AnalyticsSettings;
class IAnalyticsAdapter;

// Every part of the game reports analytics through this service; it passes
// each event to the adapters whose accepted types cover the event's type.
class IAnalyticsService : public virtual IService {
 public:
  // `eventData` is an object of event fields; null counts as empty.
  virtual void TrackCustomEvent(const std::string& eventName, const Json& eventData, AnalyticsEventType type) = 0;
  // A milestone event, by name alone, to every adapter.
  virtual void TrackMMPEvent(const std::string& eventName) = 0;
  // Each ignores a key that is already registered.
  virtual void AddToGamePayload(const std::string& key, PayloadProvider provider) = 0;
  virtual void AddToAppPayload(const std::string& key, PayloadProvider provider) = 0;
  virtual const PayloadRegistry& GetGamePayload() = 0;
  virtual const PayloadRegistry& GetAppPayload() = 0;
  // Every game payload entry, then the app payload entries whose keys the
  // game payload lacks.
  virtual PayloadRegistry GetAllPayload() = 0;
  // Null when the settings asset is missing.
  virtual AnalyticsSettings* GetSettings() = 0;
  // The number of the current play session: 0 before the first, 1 during it.
  virtual int32_t GetSessionIndex() = 0;
  // Seconds of play in this session and over all sessions.
  virtual float GetSessionDuration() = 0;
  virtual float GetTotalDuration() = 0;
  // The index the next custom event carries.
  virtual int32_t GetEventIndex() = 0;

  // The adapter registered under class T. Fails (std::out_of_range) for a
  // class never registered.
  template <class T>
  T* GetAdapter() {
    IAnalyticsAdapter* adapter = FindAdapter(typeid(T));
    if (!adapter) throw std::out_of_range(std::string("No analytics adapter of class ") + typeid(T).name());
    return &dynamic_cast<T&>(*adapter);
  }

 protected:
  // Null when no adapter of that class is registered.
  virtual IAnalyticsAdapter* FindAdapter(std::type_index adapterClass) = 0;
};
