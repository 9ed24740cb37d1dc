#include "devtools/snapshot/SnapshotWindows.h"

#include <utility>

#include "devtools/snapshot/VelkSnapshot.h"
#include "platform/engine/GameObject.h"

void ChooseSnapshotWriterWindow::Show(std::vector<std::string> writerNames, Chosen chosen) {
  writerNames_ = std::move(writerNames);
  chosen_ = std::move(chosen);
  gameObject()->SetActive(true);
}

void ChooseSnapshotWriterWindow::Hide() { gameObject()->SetActive(false); }

bool ChooseSnapshotWriterWindow::shown() const { return gameObject()->activeSelf(); }

void ChooseSnapshotWriterWindow::Choose(const std::string& name) {
  // The action may show the window again for another snapshot.
  Chosen chosen = std::move(chosen_);
  chosen_ = nullptr;
  Hide();
  if (chosen) chosen(name);
}

void SnapshotErrorOccuredWindow::Show() { gameObject()->SetActive(true); }

void SnapshotErrorOccuredWindow::Hide() { gameObject()->SetActive(false); }

bool SnapshotErrorOccuredWindow::shown() const { return gameObject()->activeSelf(); }

void SnapshotErrorOccuredWindow::Take() {
  Hide();
  VelkSnapshot::Instance().Take();
}
