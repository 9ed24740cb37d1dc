#pragma once

class MetaEntity;

// What shows an item while it flies. The items feature's view model
// implements it, so the flight itself needs no feature code.
class IFlyingItemView {
 public:
  virtual ~IFlyingItemView() = default;
  virtual void Initialize(const MetaEntity& item) = 0;
  // Clears what it shows.
  virtual void Destroy() = 0;
};
