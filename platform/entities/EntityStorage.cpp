/*
 * Lays out entity objects in raw blocks of 128 places, each holding the object and then its mask
 * words. The constructor fixes the layout, MakeEntity fills the next place and numbers it, and the
 * destructor ends the objects before freeing their blocks.
 */
#include "platform/entities/EntityStorage.h"

#include <algorithm>
#include <new>

#include "platform/entities/Entity.h"

namespace entities {
namespace {

std::size_t RoundUp(std::size_t n, std::size_t alignment) { return (n + alignment - 1) / alignment * alignment; }

}  // namespace

// Keeps pointers to the types and the entity class, so both must outlive the storage. A 112-byte
// class aligned to 16 with one mask word has its mask at 112 and a stride of 128.
EntityStorage::EntityStorage(Context& context, std::span<const ComponentType> types, const EntityClass& entityClass)
    : columns_(std::make_unique<ComponentColumn[]>(types.size())),
      types_(types.data()),
      words_(ComponentMask::WordsFor(static_cast<int>(types.size()))),
      maskOffset_(RoundUp(entityClass.size, alignof(std::uint64_t))),
      stride_(RoundUp(maskOffset_ + words_ * sizeof(std::uint64_t),
                      std::max(entityClass.alignment, alignof(std::uint64_t)))),
      blockAlignment_(std::max<std::size_t>(entityClass.alignment, kLine)),
      context_(&context),
      class_(&entityClass) {
  pools_.reserve(types.size());
  for (const ComponentType& type : types) pools_.emplace_back(type);
}

EntityStorage::~EntityStorage() {
  for (std::uint32_t id = 0; id < count_; ++id) EntityAt(id)->~Entity();
  for (std::byte* block : blocks_) ::operator delete(block, std::align_val_t(blockAlignment_));
}

Entity* EntityStorage::MakeEntity() {
  // For count_ 300 this is block 2, and the place within it is 44.
  const std::size_t block = count_ >> kBlockBits;
  if (block == blocks_.size()) {
    auto* made = static_cast<std::byte*>(::operator new(stride_ << kBlockBits, std::align_val_t(blockAlignment_)));
    try {
      blocks_.push_back(made);
    } catch (...) {
      ::operator delete(made, std::align_val_t(blockAlignment_));
      throw;
    }
  }
  std::byte* place = blocks_[block] + (count_ & kBlockMask) * stride_;
  Entity* entity = class_->construct(place);
  // count_ is still unchanged, so the next call reuses this place and the destructor never visits
  // it.
  if (entity == nullptr) return nullptr;
  // The same for every object of the class; known once the first is made.
  offset_ = static_cast<std::size_t>(reinterpret_cast<std::byte*>(entity) - place);
  auto* words = reinterpret_cast<std::uint64_t*>(place + maskOffset_);
  // The block's memory is uninitialised, so the mask must be cleared before use.
  std::fill_n(words, words_, std::uint64_t{0});
  entity->storage_ = this;
  entity->id_ = count_++;
  entity->mask_ = ComponentMask(words, slots());
  return entity;
}

}  // namespace entities
