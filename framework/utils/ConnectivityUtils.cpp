/*
 * Maps the engine's reachability value to a fixed text; the overload without arguments reads the
 * current value and passes it on.
 */
#include "framework/utils/ConnectivityUtils.h"

#include "platform/engine/Engine.h"

std::string ConnectivityUtils::GetConnectivity() {
  return GetConnectivity(engine::Current().application().internetReachability);
}

std::string ConnectivityUtils::GetConnectivity(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable: return "Offline";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "Network";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wifi";
  }
  // Reached only by a value outside the three cases.
  return "unknown";
}
