#pragma once

#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "platform/entities/Context.h"
#include "platform/entities/Matcher.h"
#include "platform/entities/ReactiveSystem.h"

// A reactive system written in one line: the entities that start to match
// `matcher`, filtered, each handed to `action` in collection order. An
// exception from the action ends the pass; the base releases the entities
// before it propagates.
template <class TEntity>
class OneLineReactiveSystem final : public entities::ReactiveSystem<TEntity> {
 public:
  OneLineReactiveSystem(entities::Context& context, const entities::Matcher& matcher,
                        std::function<bool(TEntity&)> filter, std::function<void(TEntity&)> action)
      : entities::ReactiveSystem<TEntity>(context.CreateCollector(matcher)),
        filter_(std::move(filter)),
        action_(std::move(action)) {}

  using entities::ReactiveSystem<TEntity>::Execute;

 protected:
  bool Filter(TEntity& entity) override { return filter_(entity); }
  void Execute(std::span<TEntity* const> entities) override {
    for (TEntity* entity : entities) action_(*entity);
  }

 private:
  std::function<bool(TEntity&)> filter_;
  std::function<void(TEntity&)> action_;
};
