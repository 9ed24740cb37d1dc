/*
 * The handlers only record the signal and start an alarm, and the main loop calls Take to accept
 * the request and cancel that alarm.
 */
#include "platform/engine/TermSignal.h"

#include <unistd.h>

#include <csignal>

namespace engine::TermSignal {

namespace {

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t taken = 0;

// Only async-signal-safe calls below.
void OnTerm(int signal) {
  // Follows the shell's convention for death by signal: SIGTERM, 15, gives 143.
  if (requested != 0) _exit(128 + signal);
  requested = signal;
  alarm(kGraceSeconds);
}

void OnAlarm(int) {
  if (requested != 0 && taken == 0) _exit(128 + requested);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void Install() {
  Handle(SIGTERM, OnTerm);
  Handle(SIGINT, OnTerm);
  Handle(SIGALRM, OnAlarm);
}

bool Take() {
  if (requested == 0 || taken != 0) return false;
  // Set before the alarm is cancelled, so one firing between the two lines finds the request taken
  // and does nothing.
  taken = 1;
  alarm(0);
  return true;
}

}  // namespace engine::TermSignal
