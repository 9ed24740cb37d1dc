// The counting allocation functions of the benchmark binary, in a file of
// their own so no caller inlines the pairing of malloc and free.
#include "tests/support/ReplaceGlobalAllocation.h"
