#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/Task.h"

namespace cloud {

class AuthClient;
class CloudClient;

// Base64 as RFC 4648 has it, padded; false for a text that is not.
std::string ToBase64(std::string_view bytes);
bool FromBase64(std::string_view text, std::string& out);

// The storage's published codes: a faulted storage call carries one of them
// (a call that got no answer carries ErrorCode::NetworkError instead).
namespace StorageErrorCode {
inline constexpr int Unknown = -13000;
inline constexpr int ObjectNotFound = -13010;
inline constexpr int BucketNotFound = -13011;
inline constexpr int ProjectNotFound = -13012;
inline constexpr int QuotaExceeded = -13013;
inline constexpr int Unauthenticated = -13020;
inline constexpr int Unauthorized = -13021;
inline constexpr int RetryLimitExceeded = -13030;
inline constexpr int NonMatchingChecksum = -13031;
inline constexpr int Cancelled = -13040;
inline constexpr bool IsStorageCode(int code) { return code <= -13000 && code > -14000; }
}  // namespace StorageErrorCode

// An object's metadata as the storage keeps it. Every write of custom
// metadata replaces the whole map.
struct StorageMetadata {
  std::string md5;      // Base64 of the digest of the bytes
  std::string updated;  // the storage's UTC time of the last write
  int64_t size = 0;
  std::map<std::string, std::string> custom;
};
using CustomMetadata = std::map<std::string, std::string>;

// The record of a reply; false with the reason when a field is missing or
// of the wrong kind.
bool ReadStorageMetadata(const nlohmann::json& value, StorageMetadata& out, std::string& error);

// Bytes sent or received so far, and the total; posted like completions.
using ProgressReporter = std::function<void(int64_t transferred, int64_t total)>;

// A place in a bucket: the root, or a path of segments under it.
class StorageReference {
 public:
  const std::string& bucket() const { return bucket_; }
  // Relative to the bucket's root; empty for the root.
  const std::string& path() const { return path_; }
  StorageReference Child(const std::string& relative) const;

 private:
  friend class StorageClient;
  StorageReference(std::string bucket, std::string path) : bucket_(std::move(bucket)), path_(std::move(path)) {}
  std::string bucket_;
  std::string path_;
};

// The cloud's file storage, called as the signed-in user. Every completion
// runs through the cloud client's poster, never inside the call. A succeeded
// write, metadata update or metadata read holds the metadata record as its
// value (checked: a record missing its fields faults with MalformedReply).
class StorageClient {
 public:
  using BytesCompletion = std::function<void(const TaskResult& result, std::string bytes)>;

  StorageClient(CloudClient* client, const AuthClient* auth);
  ~StorageClient();
  StorageClient(const StorageClient&) = delete;
  StorageClient& operator=(const StorageClient&) = delete;

  StorageReference Root(const std::string& bucket) const { return StorageReference(bucket, ""); }
  // Waits on the calling thread for each reply (at most the client's
  // time-out), still completing through the poster: for runs whose clock is
  // their own, as the account does.
  void SetAwaitReplies(bool await) { awaitReplies_ = await; }

  void PutBytes(const StorageReference& ref, std::string bytes, const CustomMetadata& metadata,
                ProgressReporter progress, Completion done);
  // Faults with ErrorCode::LocalFile when the file does not read.
  void PutFile(const StorageReference& ref, const std::filesystem::path& file, const CustomMetadata& metadata,
               ProgressReporter progress, Completion done);
  void UpdateMetadata(const StorageReference& ref, const CustomMetadata& metadata, Completion done);
  void GetMetadata(const StorageReference& ref, Completion done);
  // The value is {"url": the address}; a GET of it with the session in
  // "X-Session" and the key in "X-Api-Key" gives the bytes.
  void GetDownloadUrl(const StorageReference& ref, Completion done);
  // Faults without the bytes when the object is larger than `largestSize`.
  void GetBytes(const StorageReference& ref, int64_t largestSize, ProgressReporter progress, BytesCompletion done);
  void GetFile(const StorageReference& ref, const std::filesystem::path& file, ProgressReporter progress,
               Completion done);
  void Delete(const StorageReference& ref, Completion done);

 private:
  void Send(const std::string& kind, const StorageReference& ref, nlohmann::json body, Completion done);
  void Report(const ProgressReporter& progress, int64_t transferred, int64_t total) const;

  CloudClient* client_;
  const AuthClient* auth_;
  bool awaitReplies_ = false;
  std::shared_ptr<int> alive_;
};

}  // namespace cloud
