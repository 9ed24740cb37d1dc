/*
 * Turns custom keys, user ids, messages and exceptions into records of the "crash" group and hands
 * them to one uploader, which does the queuing and sending. The constructor configures and loads
 * that uploader but does not start it, so records can be added before Start is called.
 */
#include "platform/cloud/CrashReporter.h"

#include "platform/cloud/CloudClient.h"
#include "platform/sdk_upload/Uploader.h"

namespace cloud {

// The client is read only here, for its address and key; no reference to it is kept.
CrashReporter::CrashReporter(const CloudClient& client, const std::filesystem::path& dataDir) {
  sdk_upload::UploaderSettings upload;
  upload.label = "Crash reporter";
  upload.url = client.url() + "/v1/crash/records";
  upload.headers = {{"X-Api-Key", client.key()}};
  if (!dataDir.empty()) upload.queueFile = dataDir / "crash_queue.jsonl";
  uploader_ = std::make_unique<sdk_upload::Uploader>(std::move(upload));
  uploader_->Load();
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Uploader type to
// delete it.
CrashReporter::~CrashReporter() = default;

void CrashReporter::Start() {
  if (started_) return;
  started_ = true;
  uploader_->Start();
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  uploader_->Add("crash", "custom_key", {{"key", key}, {"value", value}});
}

void CrashReporter::SetUserId(const std::string& id) { uploader_->Add("crash", "user_id", {{"user_id", id}}); }

void CrashReporter::Log(const std::string& message) { uploader_->Add("crash", "log", {{"message", message}}); }

void CrashReporter::RecordException(const std::string& message, const std::string& stackTrace) {
  uploader_->Add("crash", "exception", {{"message", message}, {"stack_trace", stackTrace}});
}

size_t CrashReporter::PendingCount() const { return uploader_->PendingCount(); }
bool CrashReporter::WaitUntilSent(double seconds) { return uploader_->WaitUntilSent(seconds); }

}  // namespace cloud
