/*
 * Requests one page of A/B tests and, in the success callback, logs each test followed by its
 * variants.
 */
#include "services/engagement/ab_tests/CrmHelper.h"

#include <exception>
#include <optional>
#include <string>

#include "framework/services/AppServices.h"
#include "framework/utils/Dbg.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "services/engagement/ab_tests/ParticipantAbtest.h"

void CrmHelper::ListAbtestsConsoleTest() {
  ICrmService* crm = AppServices::CrmService();
  if (crm == nullptr) {
    Dbg::LogError("The A/B-test service is not running");
    return;
  }
  // The empty options set no status bounds and no bundle id; CrmService::ListAbtests then filters
  // by the running application's identifier. The last two arguments are page size and page number.
  crm->ListAbtests(
      [](const ListAbtestsRes& response) {
        for (const Abtest& abtest : response.Abtests) {
          Dbg::LogAsync("Abtest: " + abtest.Key);
          for (const Variant& variant : abtest.Variants)
            Dbg::LogAsync("Variant: " + variant.Key + " => " + variant.Id + ", " + variant.Name);
        }
      },
      [](const std::exception&) { Dbg::LogAsync("Abtests List Failed"); }, std::nullopt, std::nullopt, std::nullopt,
      100, 1);
}
