#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/entities/EntityIdSet.h"
#include "platform/entities/EntityStorage.h"

namespace entities {

namespace detail {

template <class TEntity, class... C>
struct ViewElement {
  using type = std::tuple<TEntity&, C&...>;
};
template <class... C>
struct ViewElement<void, C...> {
  using type = std::tuple<C&...>;
};
template <class C>
struct ViewElement<void, C> {
  using type = C&;
};

}  // namespace detail

// The members of a set read straight from the columns of chosen slots, in
// member order, without loading the entity objects. An element is the
// component (one slot, no entity class), else a tuple of references: the
// entity first when TEntity is not void, then one component per slot.
//
// Made by Group::Components and Group::EntitiesWith, which check that every
// member holds the slots. It follows the set's rules for changes during the
// walk; a component replaced meanwhile reads as the new instance.
template <class TEntity, class... C>
class ComponentView {
  static_assert(sizeof...(C) > 0, "a view reads at least one slot");
  using Columns = std::array<const ComponentColumn*, sizeof...(C)>;

 public:
  using Element = typename detail::ViewElement<TEntity, C...>::type;
  using Sentinel = EntityIdSet::End;

  class Iterator : public EntityIdSet::CursorIterator<Iterator> {
   public:
    using value_type = std::remove_reference_t<Element>;

    Iterator() = default;
    Iterator(EntityIdSet::Cursor cursor, const Columns& columns) noexcept
        : EntityIdSet::CursorIterator<Iterator>(cursor), columns_(columns) {}

    Element operator*() const noexcept {
      const std::uint32_t id = this->cursor_.id();
      if ((id >> ComponentColumn::kShift) != page_) [[unlikely]] {
        Turn(id);
      }
      return Read(id, std::index_sequence_for<C...>{});
    }

   private:
    // Members mostly follow each other within a page of the columns, so the
    // walk keeps each column's current page and looks one up only on a change.
    void Turn(std::uint32_t id) const noexcept {
      page_ = id >> ComponentColumn::kShift;
      for (std::size_t i = 0; i < sizeof...(C); ++i) pages_[i] = columns_[i]->PageOf(id);
    }

    template <std::size_t... I>
    Element Read(std::uint32_t id, std::index_sequence<I...>) const noexcept {
      const std::uint32_t entry = id & ComponentColumn::kMask;
      if constexpr (!std::is_void_v<TEntity>) {
        return Element(static_cast<TEntity&>(*this->cursor_.storage().EntityAt(id)),
                       static_cast<C&>(*pages_[I][entry])...);
      } else if constexpr (sizeof...(C) == 1) {
        return (static_cast<C&>(*pages_[I][entry]), ...);
      } else {
        return Element(static_cast<C&>(*pages_[I][entry])...);
      }
    }

    // No id is on this page, so the first read looks its pages up.
    static constexpr std::uint32_t kNoPage = ~std::uint32_t{0};

    Columns columns_{};
    mutable std::array<IComponent* const*, sizeof...(C)> pages_{};
    mutable std::uint32_t page_ = kNoPage;
  };

  ComponentView(const EntityIdSet& set, const Columns& columns) noexcept : set_(&set), columns_(columns) {}

  Iterator begin() const { return Iterator(set_->Start(), columns_); }
  Sentinel end() const noexcept { return {}; }
  std::size_t size() const noexcept { return set_->size(); }
  bool empty() const noexcept { return set_->empty(); }

 private:
  const EntityIdSet* set_;
  Columns columns_;
};

}  // namespace entities
