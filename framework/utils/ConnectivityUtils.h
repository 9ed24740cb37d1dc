#pragma once

#include <string>

#include "platform/engine/Application.h"

class ConnectivityUtils {
 public:
  // The engine's current internet reachability: "Offline", "Network"
  // (carrier data), "Wifi" (local network) or "unknown".
  static std::string GetConnectivity();
  static std::string GetConnectivity(engine::NetworkReachability reachability);
};
