#pragma once

// Where invite records are kept.
class IInviteAdapter {
 public:
  virtual ~IInviteAdapter() = default;
};
