/*
 * Numbers objects from 1 upwards; the atomic counter keeps ids distinct across threads.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {

uint64_t Object::NextInstanceId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace engine
