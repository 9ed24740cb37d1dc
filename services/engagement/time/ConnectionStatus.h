/*
 * Connection states that ConnectionHandlerService moves between, with fixed numeric values.
 */
#pragma once

#include <cstdint>

enum class ConnectionStatus : int32_t {
  NotConnected = 0,
  Connecting = 1,
  Connected = 2,
  ConnectedSlow = 3,
};

const char* ToString(ConnectionStatus status);
