#pragma once

#include <map>
#include <string>
#include <vector>

namespace anim {

// A skeletal character's dress: the skins it knows, the one it wears, and
// the attachment shown in each slot. Bones, meshes and animation come with
// the skeletal animation runtime; only the dress is here so far.
class Skeleton {
 public:
  std::vector<std::string> skins;

  const std::string& skinName() const { return skin_; }
  // False, and nothing changed, for a skin the skeleton does not know.
  bool SetSkin(const std::string& name);
  // An empty name clears the slot.
  void SetAttachment(const std::string& slotName, const std::string& attachmentName);
  // Empty when the slot shows nothing.
  const std::string& GetAttachment(const std::string& slotName) const;

 private:
  std::string skin_;
  std::map<std::string, std::string> attachments_;
};

}  // namespace anim
