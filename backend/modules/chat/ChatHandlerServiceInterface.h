#pragma once

#include <map>
#include <string>

#include "backend/modules/chat/ChatModels.h"
#include "framework/services/AbstractService.h"

namespace backend::chat {

class ChatModule;

// A service over the chat module for the screens that will show chats; it
// holds the module and a place for the player's channels, and does nothing
// else yet.
class ChatHandlerServiceInterface final : public AbstractService {
 public:
  static constexpr const char* CHANNELS_KEY = "Channels";

  explicit ChatHandlerServiceInterface(ChatModule* chatModule) : chatModule(chatModule) {}

  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  ChatModule* GetChatModule() const { return chatModule; }

 private:
  ChatModule* chatModule;
  std::map<std::string, Channel> usersChannels;
};

}  // namespace backend::chat
