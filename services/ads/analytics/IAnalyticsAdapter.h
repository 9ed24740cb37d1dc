#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AnalyticsPayload.h"

class IAnalyticsService;

// One outside analytics destination.
class IAnalyticsAdapter {
 public:
  virtual ~IAnalyticsAdapter() = default;
  // Starts the destination; it may register app payload fields.
  virtual void Initialize(IAnalyticsService* analyticsService) = 0;
  virtual void TrackCustomEvent(const std::string& eventName, const Json& eventData,
                                const PayloadRegistry& eventPayloadData, const PayloadRegistry& payloadData) = 0;
  virtual void TrackMMPEvent(const std::string& eventName) = 0;
  virtual AnalyticsEventType GetSupportedEventTypes() = 0;
};

// The adapters by class, in registration order; owns them.
class AnalyticsAdapterMap {
 public:
  // Fails (std::invalid_argument) for a class already added.
  template <class T>
  void Add(std::unique_ptr<T> adapter) {
    const std::type_index key(typeid(T));
    for (const auto& entry : entries)
      if (entry.first == key)
        throw std::invalid_argument(std::string("An adapter of this class is already added: ") + key.name());
    entries.emplace_back(key, std::move(adapter));
  }
  // Null when no adapter of that class was added.
  IAnalyticsAdapter* Find(std::type_index key) const {
    for (const auto& entry : entries)
      if (entry.first == key) return entry.second.get();
    return nullptr;
  }
  const std::vector<std::pair<std::type_index, std::unique_ptr<IAnalyticsAdapter>>>& Entries() const { return entries; }

 private:
  std::vector<std::pair<std::type_index, std::unique_ptr<IAnalyticsAdapter>>> entries;
};
