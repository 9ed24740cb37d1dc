#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaContext;

// About once a second: ends a season whose end has passed, granting what is
// left, or starts the season that runs now when there is none.
class SeasonPassStatusSystem final : public entities::IExecuteSystem {
 public:
  explicit SeasonPassStatusSystem(Contexts& contexts);
  void Execute() override;

 private:
  MetaContext& meta_;
  float timer_ = 0;
};
