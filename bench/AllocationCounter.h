#pragma once

#include <cstdint>

// Calls of the global operator new since the benchmark binary started.
uint64_t AllocationCount();
