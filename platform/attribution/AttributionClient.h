#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk_upload/Poster.h"

namespace attribution {

using Poster = sdk_upload::Poster;
using Fields = std::map<std::string, std::string>;

struct AttributionSettings {
  std::string endpoint;           // the attribution server's address, such as http://127.0.0.1:4101
  std::string devKey;             // sent with every request, never logged
  std::filesystem::path dataDir;  // holds the attribution id and the queue file
  Poster poster;
  // The link the install came through (a new install only): the server
  // answers its parameters as a deferred deep link at the first launch.
  std::string installReferrer;
};

// One paid advert impression.
struct AdRevenue {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  std::string currency;
  double revenue = 0;
  Fields additional;
};

// A link that opened the game (direct) or brought its install (deferred),
// as the SDK hands it over.
struct DeepLink {
  std::string status;  // "found" when the link was resolved
  bool isDeferred = false;
  std::string mediaSource;
  std::string campaign;
  std::string deepLinkValue;  // the link's key: "invite", "redeem_code" ...
  Fields parameters;          // every parameter of the link, by name
};

// Reads a link's query: "deep_link_value", every "deep_link_sub*" and the
// rest as parameters, "pid" as media source and "c" as campaign. False, with
// the key at fault in `error`, when the text does not read as such a link.
bool ParseDeepLinkUrl(const std::string& url, bool deferred, DeepLink& out, std::string& error);

class AttributionState;

// The attribution SDK: the install's attribution id, issued by the server at
// the first launch and kept in the data folder, in-app events and advert
// revenue, sent in batches from a worker thread like the event SDK's.
class AttributionClient {
 public:
  using IdHandler = std::function<void(const std::string&)>;

  explicit AttributionClient(AttributionSettings settings);
  ~AttributionClient();
  AttributionClient(const AttributionClient&) = delete;
  AttributionClient& operator=(const AttributionClient&) = delete;

  // Takes the dev key and reads the stored attribution id and queue file.
  void Init();
  bool IsInitialized() const;
  // Reports the launch; at the first launch the server issues the id.
  void Start();
  bool IsStarted() const;

  // Empty until the server has issued one.
  std::string AttributionId() const;
  // Called through the poster once the id is known (at once, through the
  // poster, when it already is).
  void OnAttributionId(IdHandler handler);

  // The one handler of links; one that arrived before it is handed over at
  // once, through the poster.
  void OnDeepLink(std::function<void(const DeepLink&)> handler);
  // A link reaching the running game (a direct link from outside, or a test).
  void ReceiveDeepLink(DeepLink link);

  // Asks the server for an invite link made from the one-link template with
  // these parameters; exactly one of the two handlers runs, through the
  // poster: the link, or why none came (the transport's text when the
  // server does not answer).
  void GenerateInviteLink(const std::string& templateId, const Fields& parameters,
                          std::function<void(const std::string& link)> onLink,
                          std::function<void(const std::string& error)> onFailure);

  void LogEvent(std::string name, Fields fields);
  void LogAdRevenue(AdRevenue record);

  void Flush();
  size_t PendingCount() const;
  size_t DroppedCount() const;
  bool WaitUntilSent(double seconds);

 private:
  std::shared_ptr<AttributionState> state_;
};

}  // namespace attribution
