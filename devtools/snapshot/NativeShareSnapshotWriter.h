#pragma once

#include <string>

#include "devtools/snapshot/ISnapshot.h"

// Hands the snapshot file to the platform's share call, with the product's
// name as subject and the UTC time as text.
class NativeShareSnapshotWriter final : public ISnapshotWriter {
 public:
  std::string Name() const override { return "Open Native Share Popup"; }
  void Write(const std::string& path) override;

  // The engine's clock (UTC) as "MM/dd/yyyy HH:mm:ss".
  static std::string ClockText();
};
