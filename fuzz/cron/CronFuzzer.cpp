// The cron parser over any text; a schedule that parses must step forwards
// and backwards consistently.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/cron/CronExpression.h"
#include "support/FuzzEnvironment.h"

using cron::CronExpression;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto expression = CronExpression::TryParse(fuzz_support::Text(data, size), &error);
  if (!expression) return 0;
  // Text that parses must come back character for character, with no trimming or normalising.
  if (expression->text() != fuzz_support::Text(data, size)) fuzz_support::Fail("the text is not kept as given");
  // The first instant, 2026-01-01 and the last instant.
  const int64_t starts[] = {0, 638'712'864'000'000'000, CronExpression::kMaxTicks};
  for (const int64_t at : starts) {
    if (const auto next = expression->GetNextOccurrence(at)) {
      // Both searches exclude their start, which is why the way back begins at next + 1: a firing
      // at 500 is found from 501 but not from 500. From the last instant any next firing fails
      // this check.
      if (*next <= at || *next > CronExpression::kMaxTicks) fuzz_support::Fail("next firing not after its start");
      const auto back = expression->GetPreviousOccurrence(*next + 1);
      if (!back || *back != *next) fuzz_support::Fail("the firing before next + 1 is not next");
    }
    if (const auto previous = expression->GetPreviousOccurrence(at)) {
      if (*previous >= at || *previous < 0) fuzz_support::Fail("previous firing not before its start");
      // A firing at 0 has no earlier start to search from, so the start is clamped and the
      // comparison below is skipped.
      const auto again = expression->GetNextOccurrence(*previous > 0 ? *previous - 1 : 0);
      if (*previous > 0 && (!again || *again != *previous))
        fuzz_support::Fail("the firing after previous - 1 is not previous");
    }
  }
  return 0;
}
