/*
 * Checks that FrameworkException joins message and hint with one line break for what(), gives each
 * part back on its own, and can be caught as std::runtime_error.
 */
#include <gtest/gtest.h>

#include "platform/entities/FrameworkException.h"

namespace {

TEST(FrameworkException, TextIsMessageLineBreakHint) {
  const entities::FrameworkException e("Could not set AdConfig!\nConfig already has an entity with AdConfigComponent!",
                                       "You should check if the context already has a adConfigEntity before setting "
                                       "it or use context.ReplaceAdConfig().");
  EXPECT_STREQ(e.what(),
               "Could not set AdConfig!\nConfig already has an entity with AdConfigComponent!\n"
               "You should check if the context already has a adConfigEntity before setting it or use "
               "context.ReplaceAdConfig().");
  // The message has a line break of its own, so message() cannot be what() cut at the first one.
  EXPECT_EQ(e.message(), "Could not set AdConfig!\nConfig already has an entity with AdConfigComponent!");
  EXPECT_EQ(e.hint(),
            "You should check if the context already has a adConfigEntity before setting it or use "
            "context.ReplaceAdConfig().");
}

TEST(FrameworkException, IsARuntimeError) {
  try {
    throw entities::FrameworkException("m", "h");
  } catch (const std::runtime_error& e) {
    // Read through the base class, what() still holds both parts.
    EXPECT_STREQ(e.what(), "m\nh");
  }
}

}  // namespace
