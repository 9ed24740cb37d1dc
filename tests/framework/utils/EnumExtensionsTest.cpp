/*
 * Checks that Next moves to the following enum value and wraps at the end. The values come from an
 * EnumValueList specialization for each enum, but their order is by unsigned number, not by their
 * place in that list.
 */
#include <gtest/gtest.h>

#include "framework/utils/EnumExtensions.h"

namespace {

enum class SortType : int32_t { Rarity = 0, Level = 1, Power = 2 };
enum class Signed : int32_t { Low = -1, Zero = 0, High = 5 };

}  // namespace

// A specialization must stand in a namespace that encloses its template, so the anonymous
// namespace is closed for it and reopened afterward.
template <>
struct EnumValueList<SortType> {
  static constexpr SortType values[] = {SortType::Rarity, SortType::Level, SortType::Power};
};
template <>
struct EnumValueList<Signed> {
  static constexpr Signed values[] = {Signed::Low, Signed::Zero, Signed::High};
};

namespace {

TEST(EnumExtensions, NextStepsUpAndWrapsAround) {
  EXPECT_EQ(EnumExtensions::Next(SortType::Rarity), SortType::Level);
  EXPECT_EQ(EnumExtensions::Next(SortType::Level), SortType::Power);
  EXPECT_EQ(EnumExtensions::Next(SortType::Power), SortType::Rarity);
  // A number that is not in the list leads to the first value.
  EXPECT_EQ(EnumExtensions::Next(static_cast<SortType>(9)), SortType::Rarity);
}

TEST(EnumExtensions, ValuesAreOrderedAsUnsignedNumbers) {
  // -1 is the largest unsigned value, so it comes last.
  EXPECT_EQ(EnumExtensions::Next(Signed::Zero), Signed::High);
  // The order is 0, 5, -1, as -1 counts as 4294967295. So High is followed by Low, and Low wraps
  // to Zero.
  EXPECT_EQ(EnumExtensions::Next(Signed::High), Signed::Low);
  EXPECT_EQ(EnumExtensions::Next(Signed::Low), Signed::Zero);
}

}  // namespace
