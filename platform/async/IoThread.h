#pragma once

namespace async {

// A thread that completes other threads' work (a transfer worker, the timer)
// marks itself, so a blocking Wait there fails at once instead of waiting
// for a completion that only this thread could deliver.
void MarkIoThread();
bool IsIoThread();

}  // namespace async
