/*
 * Sync states; ConnectionHandlerService treats all but Synced as not connected.
 */
#pragma once

#include <cstdint>

enum class TimeStatus : int32_t {
  NotSynced = 0,
  Syncing = 1,
  Synced = 2,
};
