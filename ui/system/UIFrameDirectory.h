#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

class UIBase;
class UIControlModule;

// A layer's frames by id and by class. Several frames of one class (the
// least frames) cannot be found by class.
class UIFrameDirectory {
 public:
  // `kind` names the frames in messages: "panel", "popup".
  explicit UIFrameDirectory(std::string kind) : kind_(std::move(kind)) {}

  // Builds the frames the scene left unbuilt as they are first asked for.
  void SetSource(UIControlModule* source) { source_ = source; }
  // A second frame with the same id is an error.
  void Register(UIBase* frame);
  UIBase* Find(const std::string& id) const;
  // Null, with a warning, when several frames share the class.
  UIBase* ByClass(std::type_index type) const;
  bool Contains(const std::string& id) const { return Find(id) != nullptr; }

 private:
  std::string kind_;
  UIControlModule* source_ = nullptr;
  std::unordered_map<std::string, UIBase*> byId_;
  std::unordered_map<std::type_index, UIBase*> byClass_;
};
