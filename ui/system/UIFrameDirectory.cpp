/*
 * Indexes a layer's frames by id and by exact class, and has the source build deferred frames when
 * a lookup needs them. Register fills both maps; Find and ByClass read them.
 */
#include "ui/system/UIFrameDirectory.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "ui/frames/UIBase.h"
#include "ui/system/UIControlModule.h"

void UIFrameDirectory::Register(UIBase* frame) {
  if (byId_.contains(frame->ID()))
    throw std::invalid_argument("The " + kind_ + " layer already has a " + kind_ + " with the id '" + frame->ID() +
                                "'");
  byId_.emplace(frame->ID(), frame);
  auto [it, added] = byClass_.emplace(std::type_index(typeid(*frame)), frame);
  // Null marks a class with several frames; a third one finds the entry taken and leaves it null.
  if (!added) it->second = nullptr;
}

UIBase* UIFrameDirectory::Find(const std::string& id) const {
  auto it = byId_.find(id);
  if (it != byId_.end()) return it->second;
  if (!source_ || !source_->BuildDeferredFrame(id)) return nullptr;
  // The build may have added entries, so the old iterator is not reused.
  it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

UIBase* UIFrameDirectory::ByClass(std::type_index type) const {
  // A class is known only once every frame is.
  if (source_) source_->BuildDeferredFrames();
  auto it = byClass_.find(type);
  if (it == byClass_.end()) return nullptr;
  if (!it->second)
    engine::Log::Warning("Several " + kind_ + "s are of the class asked for; none is shown or hidden by class");
  return it->second;
}
