#pragma once

#include "framework/utils/Event.h"

namespace engine {
class GameObject;
}

struct VirtualListChangedEventArgs {};

// Where a virtual layout takes its entries from: how many there are and how
// a cell shows one. ListChanged is raised when the whole list is replaced.
class IVelkVirtualLayoutData {
 public:
  using ListChangedHandler = Event<const void*, const VirtualListChangedEventArgs&>::Handler;

  virtual ~IVelkVirtualLayoutData() = default;
  virtual void AddListChangedHandler(const ListChangedHandler& handler) = 0;
  virtual void RemoveListChangedHandler(const ListChangedHandler& handler) = 0;
  virtual int ChildrenCount() const = 0;
  // Binds the cell to the entry at `index`.
  virtual void AddChildren(engine::GameObject* cell, int index) = 0;
  virtual void RemoveChildren(engine::GameObject* cell) = 0;
};
