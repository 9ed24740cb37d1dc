/*
 * Registers `set_test` and `set_test_force`, which both take a variant key but have separate
 * handlers in Constants. The two share one suggestion function, attached to each command on its
 * own.
 */
#include "app/Constants.h"
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"

void ConsoleCommandTable::RegisterTestVariants(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("set_test", &Constants::SetTest, {"variantKey"});
  builder.VelkConsoleParameterAutoComplete("set_test", "variantKey", &Constants::VariantKeyAutoComplete);
  builder.VelkConsoleCommand("set_test_force", &Constants::SetTestForce, {"variantKey"});
  builder.VelkConsoleParameterAutoComplete("set_test_force", "variantKey", &Constants::VariantKeyAutoComplete);
}
