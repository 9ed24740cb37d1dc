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
  // How much of the screen's height the player sees, in pixels, where an
  // on-screen keyboard or system bars cover the rest; 0: all of it. Neither
  // the window nor a headless run has such a keyboard, so it stays 0 unless
  // a platform (or a test) sets it.
  int visibleHeight = 0;
  int VisibleDisplayHeight() const {
    return visibleHeight > 0 && visibleHeight < screenHeight ? visibleHeight : screenHeight;
  }
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  // What the device tells of itself (the analytics "login" event); a fact
  // the platform does not know keeps its value here.
  float batteryLevel = -1;  // 0 to 1
  std::string batteryStatus = "Unknown";
  std::string deviceModel = "Unknown";
  std::string deviceType = "Desktop";
  std::string operatingSystem = "Unknown";
  int graphicsMemorySize = 0;  // megabytes
  int systemMemorySize = 0;    // megabytes
  // Random per install and kept in the data folder; never a hardware or
  // machine id.
  std::string deviceUniqueIdentifier;

  bool isPaused = false;
  bool isFocused = true;
  bool isQuitting = false;
  std::string lastOpenedUrl;
};

}  // namespace engine
