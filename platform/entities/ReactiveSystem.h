#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/Entity.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/IReactiveSystem.h"

namespace entities {

// A system that runs over the entities its trigger collector gathered since
// its last run. Each run: every gathered entity is offered to Filter; the
// collector is cleared; Execute gets those that passed, in the order they
// were gathered, retained for the call and released afterwards, also when
// Execute throws. A run with nothing gathered costs one test.
//
// The collector comes in through the constructor, so it gathers from the
// moment the system exists; derived classes conventionally build it in a
// static GetTrigger(context), for example
//   explicit MoveSystem(GameContext& game)
//       : ReactiveSystem(game.CreateCollector(GameMatcher::Move())) {}
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
 public:
  ~ReactiveSystem() override = default;

  void Activate() override { collector_->Activate(); }
  void Deactivate() override { collector_->Deactivate(); }
  void Clear() override { collector_->ClearCollectedEntities(); }

  void Execute() final {
    if (collector_->count() == 0) return;
    struct ReleaseBuffer {
      ReactiveSystem& system;
      ~ReleaseBuffer() {
        for (TEntity* entity : system.buffer_) entity->Release(&system);
        system.buffer_.clear();
      }
    } release{*this};
    for (Entity* entity : collector_->GetCollectedEntities()) {
      TEntity& typed = static_cast<TEntity&>(*entity);
      if (Filter(typed)) {
        entity->Retain(this);
        buffer_.push_back(&typed);
      }
    }
    collector_->ClearCollectedEntities();
    if (!buffer_.empty()) Execute(std::span<TEntity* const>(buffer_));
  }

  Collector& collector() const noexcept { return *collector_; }

 protected:
  explicit ReactiveSystem(std::unique_ptr<Collector> collector) : collector_(std::move(collector)) {
    if (collector_ == nullptr) {
      throw FrameworkException("Cannot create a reactive system without a trigger collector.",
                               "Pass the collector of the changes the system reacts to, for example "
                               "context.CreateCollector(matcher).");
    }
    SetIdleWhenEmpty(collector_.get());
  }

  // Tests an entity at run time; it only reads.
  virtual bool Filter(TEntity& entity) = 0;
  virtual void Execute(std::span<TEntity* const> entities) = 0;

 private:
  std::unique_ptr<Collector> collector_;
  std::vector<TEntity*> buffer_;
};

}  // namespace entities
