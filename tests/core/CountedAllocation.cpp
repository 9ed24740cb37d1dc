// The core tests' one replacement of the global allocation functions, which
// the allocation tests of this binary count through.
#include "support/ReplaceGlobalAllocation.h"
