#pragma once

// Where the tutorial record is kept.
class ITutorialPersistency {
 public:
  virtual ~ITutorialPersistency() = default;
};
