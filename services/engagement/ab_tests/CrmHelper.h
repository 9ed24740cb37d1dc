#pragma once

// Developer-console command that lists the panel's A/B tests with their
// variants. It returns at once; the lines reach the debug log when the
// panel answers, and nothing the console.
class CrmHelper {
 public:
  // "list_abtests": the first page of 100, of every status and application.
  static void ListAbtestsConsoleTest();
};
