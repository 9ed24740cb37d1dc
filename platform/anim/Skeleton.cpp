/*
 * Keeps the worn skin and a map of shown attachments, where an absent slot and an empty name mean
 * the same.
 */
#include "platform/anim/Skeleton.h"

#include <algorithm>

namespace anim {

bool Skeleton::SetSkin(const std::string& name) {
  if (std::find(skins.begin(), skins.end(), name) == skins.end()) return false;
  skin_ = name;
  return true;
}

void Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  if (attachmentName.empty())
    attachments_.erase(slotName);
  else
    attachments_[slotName] = attachmentName;
}

const std::string& Skeleton::GetAttachment(const std::string& slotName) const {
  // Static, so the returned reference stays valid when the slot is absent.
  static const std::string none;
  auto it = attachments_.find(slotName);
  return it == attachments_.end() ? none : it->second;
}

}  // namespace anim
