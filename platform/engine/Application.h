#pragma once

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Never let the screen dim or sleep.
inline constexpr int kSleepTimeoutNeverSleep = -1;
inline constexpr int kSleepTimeoutSystemSetting = -2;

// Application identity, device settings and state.
struct Application {
  std::string productName = "isles";
  std::string identifier = "org.isles.game";
  std::string version = "0.1.0";

  int targetFrameRate = -1;  // -1: the backend's default
  bool multiTouchEnabled = false;
  int sleepTimeout = kSleepTimeoutSystemSetting;
  float screenDpi = 160;
  int screenWidth = 540;
  int screenHeight = 960;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  bool isPaused = false;
  bool isFocused = true;
  bool isQuitting = false;
  std::string lastOpenedUrl;
};

}  // namespace engine
