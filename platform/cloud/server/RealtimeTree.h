#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cloud_server {

// The realtime database's tree of nodes and the access rules the invite
// records need. A node is any JSON value; an absent node reads as null.
// Every write is checked against the whole tree it would leave behind, so a
// refused write changes nothing.
class RealtimeTree {
 public:
  enum class Outcome { Done, Refused, Changed, BadPath };

  // Keys are letters, digits, "_" and "-", at most 128 of them; false when
  // any segment of the path is not.
  static bool SplitPath(const std::string& path, std::vector<std::string>& out);
  // The version a conditional write compares: a digest of the node's text.
  static std::string VersionOf(const nlohmann::json& node);

  explicit RealtimeTree(nlohmann::json root = nullptr) : root_(std::move(root)) {}
  const nlohmann::json& root() const { return root_; }

  // The node at the path, null when absent.
  nlohmann::json Get(const std::vector<std::string>& path) const;
  // Sets (a null value removes) the node when `ifMatch` is empty or the
  // node's version, and the rules let `uid` make the change.
  Outcome Put(const std::vector<std::string>& path, nlohmann::json value, const std::string& ifMatch,
              const std::string& uid, std::string& why);

 private:
  bool Allowed(const std::vector<std::string>& path, const nlohmann::json& after, const std::string& uid,
               std::string& why) const;
  bool ReferrerAllowed(const nlohmann::json& before, const nlohmann::json& after, const std::string& uid,
                       std::string& why) const;
  bool ClaimsAllowed(const std::string& owner, const nlohmann::json& before, const nlohmann::json& after,
                     const nlohmann::json& tree, const std::string& uid, std::string& why) const;

  nlohmann::json root_;
};

}  // namespace cloud_server
