#pragma once

// The social sign-in settings. The defaults are the only settings the game
// uses; their fields come with the social sign-in handlers.
class SocialAuthConfig {
 public:
  SocialAuthConfig() = default;
};
