/*
 * Fills a share request with a subject, a US-style time text and the file path, then passes it to
 * the engine.
 */
#include "devtools/snapshot/NativeShareSnapshotWriter.h"

#include "devtools/snapshot/Snapshots.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Share.h"

std::string NativeShareSnapshotWriter::ClockText() {
  const std::string text = SnapshotClockText();  // "2025-12-18 09:14:03"
  // The last piece starts at the space, so "2025-12-18 09:14:03" becomes "12/18/2025 09:14:03".
  return engine::Concat(text.substr(5, 2), "/", text.substr(8, 2), "/", text.substr(0, 4), text.substr(10));
}

void NativeShareSnapshotWriter::Write(const std::string& path) {
  engine::Engine& engine = engine::Current();
  engine::ShareRequest request;
  request.subject = engine.application().productName + "-Snapshot";
  request.text = ClockText();
  request.file = path;
  engine::Share(engine, request);
}
