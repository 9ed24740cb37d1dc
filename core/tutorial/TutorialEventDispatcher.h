#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Delegate.h"

class TutorialEventData;

// Delivers every tutorial event to the listeners of its name, then to the
// listeners of every event. Each dispatch walks a snapshot taken at its
// start, newest listener first; outside nesting the snapshots reuse two
// scratch lists, so sending allocates nothing.
class TutorialEventDispatcher {
 public:
  using EventDispatchAction = engine::Delegate<void(const std::string& type, const TutorialEventData& payload)>;

  struct EventListenerData {
    EventListenerData(std::string type, EventDispatchAction callback)
        : EventType(std::move(type)), DispatchCallback(std::move(callback)) {}
    const std::string EventType;
    const EventDispatchAction DispatchCallback;
  };

  // A callback registered twice is called twice. An empty callback or name
  // is ignored.
  static void AddEventListener(const std::string& type, const EventDispatchAction& callback);
  // Removes the first registration of that callback under `type`.
  static void RemoveEventListener(const std::string& type, const EventDispatchAction& callback);
  static void AddAnyEventListener(const EventDispatchAction& callback);
  static void RemoveAnyEventListener(const EventDispatchAction& callback);
  // An empty name reaches only the listeners of every event.
  static void DispatchEvent(const std::string& type, const TutorialEventData& payload);

 private:
  using Entry = std::shared_ptr<const EventListenerData>;

  static TutorialEventDispatcher& Instance();

  std::unordered_map<std::string, std::vector<Entry>> eventBinderMap;
  std::recursive_mutex binderLock;
  std::vector<EventDispatchAction> eventAnyBinderList;
  std::recursive_mutex anyBinderLock;
  std::vector<Entry> buffer;
  std::vector<EventDispatchAction> actionBuffer;
  int typedDepth = 0;
  int anyDepth = 0;
};
