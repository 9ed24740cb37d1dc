/*
 * Keeps two sets of listeners, one keyed by event name and one for all events, in a single shared
 * instance. A dispatch serves the named set first and then the general one, each from a snapshot,
 * so listeners may add or remove registrations while it runs. Before each call the snapshot entry
 * is checked against the live list, which lets a removal take effect at once, while a listener
 * added during the dispatch waits for the next one.
 */
#include "core/tutorial/TutorialEventDispatcher.h"

#include <algorithm>

#include "framework/utils/ScopedCount.h"

TutorialEventDispatcher& TutorialEventDispatcher::Instance() {
  static TutorialEventDispatcher dispatcher;
  return dispatcher;
}

void TutorialEventDispatcher::AddEventListener(const std::string& type, const EventDispatchAction& callback) {
  if (!callback || type.empty()) return;
  TutorialEventDispatcher& self = Instance();
  std::lock_guard lock(self.binderLock);
  // Each registration gets its own shared entry, so two registrations of one callback stay
  // distinct when compared by pointer.
  self.eventBinderMap[type].push_back(std::make_shared<const EventListenerData>(type, callback));
}

void TutorialEventDispatcher::RemoveEventListener(const std::string& type, const EventDispatchAction& callback) {
  if (!callback || type.empty()) return;
  TutorialEventDispatcher& self = Instance();
  std::lock_guard lock(self.binderLock);
  // Uses find, not operator[], so removing from an unknown name creates no empty list.
  auto list = self.eventBinderMap.find(type);
  if (list == self.eventBinderMap.end()) return;
  auto it = std::find_if(list->second.begin(), list->second.end(),
                         [&](const Entry& entry) { return entry->DispatchCallback == callback; });
  if (it != list->second.end()) list->second.erase(it);
}

void TutorialEventDispatcher::AddAnyEventListener(const EventDispatchAction& callback) {
  if (!callback) return;
  TutorialEventDispatcher& self = Instance();
  std::lock_guard lock(self.anyBinderLock);
  self.eventAnyBinderList.push_back(callback);
}

void TutorialEventDispatcher::RemoveAnyEventListener(const EventDispatchAction& callback) {
  TutorialEventDispatcher& self = Instance();
  std::lock_guard lock(self.anyBinderLock);
  auto it = std::find(self.eventAnyBinderList.begin(), self.eventAnyBinderList.end(), callback);
  if (it != self.eventAnyBinderList.end()) self.eventAnyBinderList.erase(it);
}

void TutorialEventDispatcher::DispatchEvent(const std::string& type, const TutorialEventData& payload) {
  TutorialEventDispatcher& self = Instance();
  if (!type.empty()) {
    const std::vector<Entry>* live = nullptr;
    {
      std::lock_guard lock(self.binderLock);
      auto list = self.eventBinderMap.find(type);
      if (list != self.eventBinderMap.end() && !list->second.empty()) live = &list->second;
    }
    if (live != nullptr) {
      ScopedCount depth(self.typedDepth);
      // A dispatch nested in a listener takes its own snapshot.
      std::vector<Entry> nested;
      // The outermost dispatch has depth 1 and owns the scratch buffer. At depth 2 or more the
      // outer loop is still walking that buffer, so refilling it would break its iterators; a
      // local list is used instead.
      std::vector<Entry>& snapshot = self.typedDepth == 1 ? self.buffer : nested;
      snapshot.assign(live->begin(), live->end());
      for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
        // Skips a listener that an earlier one has removed during this dispatch.
        if (std::find(live->begin(), live->end(), *entry) == live->end()) continue;
        (*entry)->DispatchCallback((*entry)->EventType, payload);
      }
      // Clearing drops the shared ownership of the entries but keeps the buffer's capacity.
      snapshot.clear();
    }
  }

  // Held while the callbacks run. The mutex is recursive, so a callback on this thread can still
  // register, remove or dispatch.
  std::lock_guard lock(self.anyBinderLock);
  if (self.eventAnyBinderList.empty()) return;
  ScopedCount depth(self.anyDepth);
  std::vector<EventDispatchAction> nested;
  std::vector<EventDispatchAction>& snapshot = self.anyDepth == 1 ? self.actionBuffer : nested;
  snapshot.assign(self.eventAnyBinderList.begin(), self.eventAnyBinderList.end());
  for (auto callback = snapshot.rbegin(); callback != snapshot.rend(); ++callback) {
    const auto& liveList = self.eventAnyBinderList;
    // General listeners have no entry object, so they are matched by delegate equality.
    if (std::find(liveList.begin(), liveList.end(), *callback) == liveList.end()) continue;
    (*callback)(type, payload);
  }
  snapshot.clear();
}
