/*
 * Holds a JSON tree in memory, reads nodes by path and accepts a write only when the tree it would
 * produce passes the access rules. Put applies the change to a copy, and Allowed compares that
 * copy with the current tree and hands each changed owner's subtree to the rule for its top-level
 * key. Only an accepted copy replaces root_, so a refused write leaves nothing behind. The records
 * that the rules inspect are stored as text nodes holding JSON, not as nested objects. Nothing
 * here locks, so callers must keep reads and writes of one tree apart.
 */
#include "platform/cloud/server/RealtimeTree.h"

#include <cctype>
#include <set>

#include "platform/local_services/Secrets.h"

namespace cloud_server {

namespace {

constexpr const char* kAcknowledgements = "invite_acknowledgements";
constexpr const char* kClaims = "invite_claims";
constexpr size_t kMaxKey = 128;

// ChildOf returns this by reference for an absent child, so it has to outlive every such
// reference.
const nlohmann::json kNull = nullptr;

// Never fails, so lookups can be chained through absent nodes or plain values. The result refers
// into the node given, which must stay alive while it is used.
const nlohmann::json& ChildOf(const nlohmann::json& node, const std::string& key) {
  if (!node.is_object()) return kNull;
  const auto found = node.find(key);
  return found == node.end() ? kNull : *found;
}

// The record a node's text holds; null when the node is not the text of an object.
nlohmann::json RecordOf(const nlohmann::json& node) {
  // The text {"total_count":2} gives a record; the same object stored as a real subtree gives
  // null.
  if (!node.is_string()) return nullptr;
  nlohmann::json record = nlohmann::json::parse(node.get<std::string>(), nullptr, false);
  return record.is_object() ? record : nlohmann::json(nullptr);
}

// The union matters to the rules: a key only in a was removed and a key only in b was added, and
// both must be visited.
std::set<std::string> KeysOf(const nlohmann::json& a, const nlohmann::json& b) {
  std::set<std::string> keys;
  for (const nlohmann::json* node : {&a, &b})
    if (node->is_object())
      for (const auto& item : node->items()) keys.insert(item.key());
  return keys;
}

bool OnlyKeys(const nlohmann::json& node, std::initializer_list<const char*> keys) {
  if (node.is_null()) return true;
  if (!node.is_object()) return false;
  for (const auto& item : node.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (!known) return false;
  }
  return true;
}

// The acknowledged total of a referrer in the tree; 0 without a count.
int64_t AcknowledgedTotal(const nlohmann::json& tree, const std::string& referrer) {
  const nlohmann::json count = RecordOf(ChildOf(ChildOf(ChildOf(tree, kAcknowledgements), referrer), "count"));
  // The end iterator for a non-object is only a filler; the next line tests is_object before it
  // looks at total.
  const auto total = count.is_object() ? count.find("total_count") : count.end();
  return count.is_object() && total != count.end() && total->is_number_integer() ? total->get<int64_t>() : 0;
}

}  // namespace

// Empty segments are dropped, so "/a//b/" gives a and b, and "" or "/" gives an empty list, which
// names the root. On false, out may already hold the keys before the bad one.
bool RealtimeTree::SplitPath(const std::string& path, std::vector<std::string>& out) {
  out.clear();
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string key = path.substr(start, end - start);
    if (!key.empty()) {
      if (key.size() > kMaxKey) return false;
      // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
      for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
      out.push_back(key);
    }
    start = end + 1;
  }
  return true;
}

// Object keys are dumped in sorted order, so equal content gives an equal version whatever the
// order of writing. An absent node has the version of null, so a write can be made conditional on
// absence.
std::string RealtimeTree::VersionOf(const nlohmann::json& node) { return local_services::Sha256Hex(node.dump()); }

nlohmann::json RealtimeTree::Get(const std::vector<std::string>& path) const {
  const nlohmann::json* node = &root_;
  for (const std::string& key : path) node = &ChildOf(*node, key);
  return *node;
}

RealtimeTree::Outcome RealtimeTree::Put(const std::vector<std::string>& path, nlohmann::json value,
                                        const std::string& ifMatch, const std::string& uid, std::string& why) {
  // An empty ifMatch skips the comparison. This runs before the rules, so a stale version answers
  // Changed even where the write would also be refused.
  if (!ifMatch.empty() && ifMatch != VersionOf(Get(path))) {
    why = "the node changed";
    return Outcome::Changed;
  }
  nlohmann::json after = root_;
  if (path.empty()) {
    after = std::move(value);
  } else {
    // Down to the parent, making objects on the way; a null value removes the
    // node and every parent it leaves empty, as absent nodes read as null.
    std::vector<nlohmann::json*> chain{&after};
    // For a/b/c the chain becomes root, a, b. A plain value on the way is replaced by an object.
    // Earlier pointers stay valid, as each step adds only inside the newest node.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      nlohmann::json& node = *chain.back();
      if (!node.is_object()) node = nlohmann::json::object();
      chain.push_back(&node[path[i]]);
    }
    nlohmann::json& parent = *chain.back();
    if (!parent.is_object()) parent = nlohmann::json::object();
    if (value.is_null()) {
      parent.erase(path.back());
    } else {
      parent[path.back()] = std::move(value);
    }
    // Runs from the deepest parent up, so one removal can empty the next. Deleting a/b/c as the
    // only leaf erases b from a, then a from the root, and the line below turns the empty root
    // into null.
    for (size_t i = chain.size(); i-- > 1;) {
      if (chain[i]->is_object() && chain[i]->empty()) chain[i - 1]->erase(path[i - 1]);
    }
    if (after.is_object() && after.empty()) after = nullptr;
  }
  if (!Allowed(path, after, uid, why)) return Outcome::Refused;
  root_ = std::move(after);
  return Outcome::Done;
}

bool RealtimeTree::Allowed(const std::vector<std::string>& path, const nlohmann::json& after, const std::string& uid,
                           std::string& why) const {
  if (uid.empty()) {
    why = "no signed-in account";
    return false;
  }
  // The rules judge the difference between the trees, not the request, so a write at the root
  // meets the same checks as one deep inside.
  for (const std::string& top : KeysOf(root_, after)) {
    const nlohmann::json& before = ChildOf(root_, top);
    const nlohmann::json& now = ChildOf(after, top);
    if (before == now) continue;
    if (top != kAcknowledgements && top != kClaims) {
      why = "nothing may be written under " + top;
      return false;
    }
    // Only the subtree the path names can differ; the others are skipped cheaply.
    std::set<std::string> owners;
    // The path invite_claims/u1/history/x can change only u1. A shorter path may change several
    // owners at once, so each of them is checked.
    if (path.size() >= 2) {
      owners.insert(path[1]);
    } else {
      owners = KeysOf(before, now);
    }
    for (const std::string& owner : owners) {
      const nlohmann::json& was = ChildOf(before, owner);
      const nlohmann::json& is = ChildOf(now, owner);
      if (was == is) continue;
      // An owner may remove its own records whole.
      if (is.is_null() && owner == uid) continue;
      // Removing another owner's node also ends up here, and both rules refuse it because null is
      // not an object. Claims get the whole new tree, since they are measured against the
      // acknowledgements in it.
      const bool ok = top == kAcknowledgements ? ReferrerAllowed(was, is, uid, why)
                                               : ClaimsAllowed(owner, was, is, after, uid, why);
      if (!ok) return false;
    }
  }
  return true;
}

// A user may write under another's node here, so the caller is matched against the new record's
// installed_user_id instead of the owner's key.
bool RealtimeTree::ReferrerAllowed(const nlohmann::json& before, const nlohmann::json& after, const std::string& uid,
                                   std::string& why) const {
  if (!after.is_object() || !OnlyKeys(after, {"from", "count"})) {
    why = "an acknowledgement node holds only \"from\" and \"count\"";
    return false;
  }
  const nlohmann::json& wasFrom = ChildOf(before, "from");
  const nlohmann::json& isFrom = ChildOf(after, "from");
  if (!isFrom.is_null() && !isFrom.is_object()) {
    why = "\"from\" is a map";
    return false;
  }
  int added = 0;
  for (const std::string& device : KeysOf(wasFrom, isFrom)) {
    const nlohmann::json& was = ChildOf(wasFrom, device);
    const nlohmann::json& is = ChildOf(isFrom, device);
    if (was == is) continue;
    // A changed and a removed entry both had a value before, so this one test refuses both.
    if (!was.is_null()) {
      why = "an acknowledgement may only be created";
      return false;
    }
    const nlohmann::json record = RecordOf(is);
    if (!record.is_object() || record.value("installed_user_id", std::string()) != uid) {
      why = "an acknowledgement's installed_user_id is the caller's";
      return false;
    }
    ++added;
  }
  if (added > 1) {
    why = "one acknowledgement at a time";
    return false;
  }
  const bool countChanged = ChildOf(before, "count") != ChildOf(after, "count");
  if (countChanged && added == 0) {
    why = "the count changes only with a new acknowledgement";
    return false;
  }
  const nlohmann::json count = RecordOf(ChildOf(after, "count"));
  const auto total = count.is_object() ? count.find("total_count") : count.end();
  const int64_t entries = isFrom.is_object() ? static_cast<int64_t>(isFrom.size()) : 0;
  // Together with the test above, this forces the entry and the count into one write. Going from 2
  // entries to 3, a write of the entry alone leaves total_count at 2 and is refused, and a write
  // of the count alone adds no entry.
  if (!count.is_object() || total == count.end() || !total->is_number_integer() || total->get<int64_t>() != entries) {
    why = "the count's total is the number of acknowledgements";
    return false;
  }
  return true;
}

bool RealtimeTree::ClaimsAllowed(const std::string& owner, const nlohmann::json& before, const nlohmann::json& after,
                                 const nlohmann::json& tree, const std::string& uid, std::string& why) const {
  if (owner != uid) {
    why = "claims are written only by their owner";
    return false;
  }
  if (!after.is_object() || !OnlyKeys(after, {"history", "last_invite_claim"}) ||
      !(ChildOf(after, "history").is_null() || ChildOf(after, "history").is_object())) {
    why = "a claims node holds only \"history\" and \"last_invite_claim\"";
    return false;
  }
  const int64_t total = AcknowledgedTotal(tree, owner);
  // With a total of 3, counts 1 to 3 pass and 0 or 4 fail. Without acknowledgements the total is 0
  // and no claim passes.
  const auto withinTotal = [&](const nlohmann::json& node) {
    const nlohmann::json claim = RecordOf(node);
    const auto count = claim.is_object() ? claim.find("invite_acknowledgement_count") : claim.end();
    return claim.is_object() && count != claim.end() && count->is_number_integer() && count->get<int64_t>() >= 1 &&
           count->get<int64_t>() <= total;
  };
  const nlohmann::json& wasHistory = ChildOf(before, "history");
  const nlohmann::json& isHistory = ChildOf(after, "history");
  for (const std::string& key : KeysOf(wasHistory, isHistory)) {
    const nlohmann::json& is = ChildOf(isHistory, key);
    // Unchanged entries are not measured again, and removing one is allowed.
    if (is == ChildOf(wasHistory, key) || is.is_null()) continue;
    if (!withinTotal(is)) {
      why = "a claim is for a count no greater than the acknowledged total";
      return false;
    }
  }
  const nlohmann::json& last = ChildOf(after, "last_invite_claim");
  if (last != ChildOf(before, "last_invite_claim") && !last.is_null() && !withinTotal(last)) {
    why = "a claim is for a count no greater than the acknowledged total";
    return false;
  }
  return true;
}

}  // namespace cloud_server
