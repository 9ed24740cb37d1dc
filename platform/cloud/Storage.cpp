/*
 * Turns storage operations into JSON calls such as "storage/put", with an object's bytes carried
 * as Base64 inside the body. Requests go through Send, which adds the session and the path and
 * then either hands the call on or waits for its reply. Replies that should hold a metadata record
 * are checked before the caller's completion sees them. PutFile builds on PutBytes and GetFile on
 * GetBytes, so a whole object sits in memory in both directions. Reply handlers capture what they
 * need by value and use alive_ to tell whether the client object still exists.
 */
#include "platform/cloud/Storage.h"

#include <openssl/evp.h>

#include <utility>

#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/WholeFile.h"

namespace cloud {

std::string ToBase64(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock appends. Four bytes give 4 * 2 + 1 = 9, and the resize below cuts that to the
  // 8 characters written.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

bool FromBase64(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  std::string decoded(text.size() / 4 * 3, '\0');
  const int written =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) return false;
  // The block decoder counts the padding as bytes.
  size_t size = static_cast<size_t>(written);
  // "TQ==" decodes to a count of 3; each of the two '=' takes one off, which leaves the single
  // byte "M".
  if (!text.empty() && text.back() == '=') --size;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  decoded.resize(size);
  // Assigned only after decoding succeeded, so a refused text leaves the caller's string as it
  // was.
  out = std::move(decoded);
  return true;
}

bool ReadStorageMetadata(const nlohmann::json& value, StorageMetadata& out, std::string& error) {
  if (!value.is_object()) {
    error = "the metadata is not an object";
    return false;
  }
  for (const char* key : {"md5", "updated"}) {
    if (!value.contains(key) || !value[key].is_string()) {
      error = std::string("the metadata lacks \"") + key + "\"";
      return false;
    }
  }
  if (!value.contains("size") || !value["size"].is_number_integer() || value["size"].get<int64_t>() < 0) {
    error = "the metadata lacks \"size\"";
    return false;
  }
  const auto custom = value.find("custom");
  if (custom == value.end() || !custom->is_object()) {
    error = "the metadata lacks \"custom\"";
    return false;
  }
  // Filled apart from `out`, so a custom entry of the wrong kind fails without leaving a half-read
  // record with the caller.
  StorageMetadata record;
  record.md5 = value["md5"].get<std::string>();
  record.updated = value["updated"].get<std::string>();
  record.size = value["size"].get<int64_t>();
  for (const auto& [key, entry] : custom->items()) {
    if (!entry.is_string()) {
      error = "the custom metadata holds a value that is not a text";
      return false;
    }
    record.custom[key] = entry.get<std::string>();
  }
  out = std::move(record);
  return true;
}

StorageReference StorageReference::Child(const std::string& relative) const {
  // Under the root the relative path stands alone, since joining would give it a leading slash:
  // "a" under the root is "a", and "b" under that is "a/b".
  if (path_.empty()) return StorageReference(bucket_, relative);
  return StorageReference(bucket_, path_ + "/" + relative);
}

StorageClient::StorageClient(CloudClient* client, const AuthClient* auth)
    : client_(client), auth_(auth), alive_(std::make_shared<int>(0)) {}

StorageClient::~StorageClient() { alive_.reset(); }

void StorageClient::Report(const ProgressReporter& progress, int64_t transferred, int64_t total) const {
  // The reporter is copied into the action because the caller's reference may be gone by the time
  // the poster runs it.
  if (progress) client_->Post([progress, transferred, total] { progress(transferred, total); });
}

void StorageClient::Send(const std::string& kind, const StorageReference& ref, nlohmann::json body, Completion done) {
  // Read at each send, so a call carries the session that is current now. Both assignments replace
  // a "session" or "path" already in the body.
  body["session"] = auth_->SessionToken();
  body["path"] = ref.path();
  if (awaitReplies_) {
    // Still answered through the poster: never inside the call.
    client_->Post([done = std::move(done), result = client_->CallAndWait("storage/" + kind, body)] {
      if (done) done(result);
    });
    return;
  }
  client_->Call("storage/" + kind, body, std::move(done));
}

namespace {

// A reply that should be a metadata record: checked before the caller sees it.
TaskResult Checked(const TaskResult& result) {
  if (!result.IsCompleted()) return result;
  StorageMetadata record;
  std::string error;
  // The record is parsed only to prove that it reads; on success the caller still gets the reply's
  // own JSON.
  if (!ReadStorageMetadata(result.value, record, error)) return TaskResult::Fault(ErrorCode::MalformedReply, error);
  return result;
}

nlohmann::json MetadataJson(const CustomMetadata& metadata) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : metadata) out[key] = value;
  return out;
}

}  // namespace

void StorageClient::PutBytes(const StorageReference& ref, std::string bytes, const CustomMetadata& metadata,
                             ProgressReporter progress, Completion done) {
  const auto total = static_cast<int64_t>(bytes.size());
  Report(progress, 0, total);
  Send("put", ref, {{"data", ToBase64(bytes)}, {"metadata", MetadataJson(metadata)}},
       [alive = std::weak_ptr<int>(alive_), progress, total, done = std::move(done)](const TaskResult& result) {
         // Once the destructor has reset alive_, the weak pointer no longer locks: progress falls
         // silent, but the completion still runs.
         if (alive.lock() && result.IsCompleted() && progress) progress(total, total);
         if (done) done(Checked(result));
       });
}

void StorageClient::PutFile(const StorageReference& ref, const std::filesystem::path& file,
                            const CustomMetadata& metadata, ProgressReporter progress, Completion done) {
  std::error_code ec;
  // The error_code overload answers false for a missing or unreachable path instead of throwing,
  // so both end in the LocalFile fault.
  if (!std::filesystem::is_regular_file(file, ec)) {
    client_->Post([done] {
      if (done) done(TaskResult::Fault(ErrorCode::LocalFile, "the file to upload does not read"));
    });
    return;
  }
  PutBytes(ref, engine::ReadWholeFile(file), metadata, std::move(progress), std::move(done));
}

void StorageClient::UpdateMetadata(const StorageReference& ref, const CustomMetadata& metadata, Completion done) {
  Send("update_metadata", ref, {{"metadata", MetadataJson(metadata)}},
       [done = std::move(done)](const TaskResult& result) {
         if (done) done(Checked(result));
       });
}

void StorageClient::GetMetadata(const StorageReference& ref, Completion done) {
  Send("metadata", ref, nlohmann::json::object(), [done = std::move(done)](const TaskResult& result) {
    if (done) done(Checked(result));
  });
}

void StorageClient::GetDownloadUrl(const StorageReference& ref, Completion done) {
  Send("download_url", ref, nlohmann::json::object(),
       [base = client_->url(), done = std::move(done)](const TaskResult& result) {
         if (!done) return;
         if (!result.IsCompleted()) return done(result);
         if (!result.value.is_object() || !result.value.contains("url") || !result.value["url"].is_string())
           return done(TaskResult::Fault(ErrorCode::MalformedReply, "the reply holds no address"));
         done(TaskResult::Success({{"url", base + result.value["url"].get<std::string>()}}));
       });
}

void StorageClient::GetBytes(const StorageReference& ref, int64_t largestSize, ProgressReporter progress,
                             BytesCompletion done) {
  Send("get", ref, {{"max_size", largestSize}},
       [alive = std::weak_ptr<int>(alive_), largestSize, progress, done = std::move(done)](const TaskResult& result) {
         if (!done) return;
         if (!result.IsCompleted()) return done(result, {});
         StorageMetadata record;
         std::string error;
         std::string bytes;
         const nlohmann::json& value = result.value;
         // The object test comes first because value() throws on JSON of another type. A missing
         // "metadata" becomes null, which ReadStorageMetadata refuses with its own reason; an
         // empty reason therefore means the reply itself was no object.
         if (!value.is_object() || !ReadStorageMetadata(value.value("metadata", nlohmann::json()), record, error))
           return done(
               TaskResult::Fault(ErrorCode::MalformedReply, error.empty() ? "the reply holds no object" : error), {});
         if (!value.contains("data") || !value["data"].is_string() ||
             !FromBase64(value["data"].get<std::string>(), bytes))
           return done(TaskResult::Fault(ErrorCode::MalformedReply, "the reply holds no bytes"), {});
         // The storage's word on the size is not taken on trust.
         if (largestSize >= 0 && static_cast<int64_t>(bytes.size()) > largestSize)
           return done(TaskResult::Fault(StorageErrorCode::Unknown, "the object is larger than the largest size asked"),
                       {});
         // The first number is the count of decoded bytes, the second the size stated in the
         // record.
         if (alive.lock() && progress) progress(static_cast<int64_t>(bytes.size()), record.size);
         done(TaskResult::Success(value["metadata"]), std::move(bytes));
       });
}

void StorageClient::GetFile(const StorageReference& ref, const std::filesystem::path& file, ProgressReporter progress,
                            Completion done) {
  // GetBytes reports its progress before this handler writes the file, so full progress can still
  // be followed by a LocalFile fault.
  GetBytes(ref, -1, std::move(progress),
           [file, done = std::move(done)](const TaskResult& result, const std::string& bytes) {
             if (!done) return;
             if (!result.IsCompleted()) return done(result);
             std::string error;
             if (!engine::WriteFileWhole(file, bytes, error))
               return done(TaskResult::Fault(ErrorCode::LocalFile, "the file could not be written: " + error));
             done(result);
           });
}

void StorageClient::Delete(const StorageReference& ref, Completion done) {
  // The completion gets the reply unchecked, as a deletion is not expected to return a metadata
  // record.
  Send("delete", ref, nlohmann::json::object(), std::move(done));
}

}  // namespace cloud
