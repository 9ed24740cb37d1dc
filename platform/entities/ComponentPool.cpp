/*
 * Builds component instances in growing chunks and keeps the spare ones on a stack. Instances
 * never move, since chunks_ holds only pointers to the storage, and they are destroyed from the
 * chunks, never from the spare stack.
 */
#include "platform/entities/ComponentPool.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "platform/entities/FrameworkException.h"

namespace entities {
namespace {

constexpr std::size_t kFirstChunk = 16;
constexpr std::size_t kLargestChunk = 4096;

// Rounds the size up to a multiple of the alignment so that each instance in a chunk is aligned:
// size 20 with alignment 8 gives 24.
std::size_t Stride(const ComponentType& type) {
  return (type.size + type.alignment - 1) / type.alignment * type.alignment;
}

}  // namespace

ComponentPool::~ComponentPool() {
  if (chunks_.empty()) return;
  const std::size_t stride = Stride(*type_);
  for (Chunk& chunk : chunks_) {
    // Only the first `used` places hold built instances; the rest of a chunk is raw storage.
    for (std::size_t i = 0; i < chunk.used; ++i) {
      type_->destroy(chunk.storage + i * stride);
    }
    ::operator delete(chunk.storage, std::align_val_t(type_->alignment));
  }
}

// Emptying the other pool's chunks makes its destructor return early, so the instances are
// destroyed once.
ComponentPool::ComponentPool(ComponentPool&& other) noexcept
    : type_(other.type_),
      spare_(std::move(other.spare_)),
      chunks_(std::exchange(other.chunks_, {})),
      created_(std::exchange(other.created_, 0)) {}

IComponent* ComponentPool::Pop() {
  if (spare_.empty()) {
    throw FrameworkException("Cannot pop from the empty pool of " + std::string(type_->className) + ".",
                             "Test the pool's count first, or use Take, which makes an instance when none is spare.");
  }
  IComponent* component = spare_.back();
  spare_.pop_back();
  return component;
}

IComponent* ComponentPool::MakeOrShare() {
  if (type_->sharedInstance != nullptr) return type_->sharedInstance;
  return Make();
}

IComponent* ComponentPool::Make() {
  if (type_->construct == nullptr || type_->destroy == nullptr || type_->size == 0 || type_->alignment == 0) {
    throw FrameworkException(
        "Cannot make an instance of " + std::string(type_->className) + ": its type does not say how.",
        "Describe component types with ComponentType::Data<T> or ComponentType::Flag<T>.");
  }
  if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) {
    // Chunks hold 16, 32, 64 and so on up to 4096 instances, and stay at 4096 from then on.
    const std::size_t capacity = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 2, kLargestChunk);
    auto* storage =
        static_cast<std::byte*>(::operator new(capacity* Stride(*type_), std::align_val_t(type_->alignment)));
    chunks_.push_back({storage, capacity, 0});
  }
  Chunk& chunk = chunks_.back();
  IComponent* component = type_->construct(chunk.storage + chunk.used * Stride(*type_));
  // Counted only after construct returns, so if it throws, the place stays unused and the
  // destructor skips it.
  ++chunk.used;
  ++created_;
  return component;
}

}  // namespace entities
