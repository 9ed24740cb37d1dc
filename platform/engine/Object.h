#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Base of everything the engine owns and destroys (scene objects and their
// components). Destruction flips a shared flag, so a Ref held elsewhere
// learns of it instead of dangling.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)), instanceId_(NextInstanceId()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }

  bool IsAlive() const { return *alive_; }
  uint64_t GetInstanceId() const { return instanceId_; }

 protected:
  void MarkDestroyed() { *alive_ = false; }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  static uint64_t NextInstanceId();

  std::shared_ptr<bool> alive_;
  uint64_t instanceId_;
};

// A non-owning reference that turns null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), alive_(object ? object->alive_ : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  T* object_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
