#include "platform/engine/RoutineFrames.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ISLES_FRAMES_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLES_FRAMES_CHECKED 1
#endif
#endif
#if defined(ISLES_FRAMES_CHECKED)
#include <sanitizer/asan_interface.h>
// A kept frame is off limits until handed out again, so a use after its
// routine ended is still caught.
#define ISLES_FRAME_KEPT(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ISLES_FRAME_TAKEN(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ISLES_FRAME_KEPT(p, n) ((void)(p), (void)(n))
#define ISLES_FRAME_TAKEN(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

thread_local RoutineFrames* serving = nullptr;

constexpr std::uint32_t kFromHeap = ~std::uint32_t{0};

}  // namespace

// Before each frame; its size keeps the frame aligned as operator new
// aligns, which is all a routine frame may ask for.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) RoutineFrames::Header {
  union {
    RoutineFrames* pool;  // while handed out; null from the heap
    Header* next;         // while kept
  };
  std::uint32_t sizeClass;
};

RoutineFrames* RoutineFrames::Create() {
  auto* pool = new RoutineFrames();
  pool->serving_ = &serving;
  serving = pool;
  return pool;
}

void RoutineFrames::Release() {
  if (*serving_ == this) *serving_ = nullptr;
  released_.store(true, std::memory_order_release);
  for (Header*& head : free_)
    while (Header* h = head) {
      ISLES_FRAME_TAKEN(h, sizeof(Header));
      ISLES_FRAME_TAKEN(h, sizeof(Header) + (h->sizeClass + 1) * kStep);
      head = h->next;
      ::operator delete(h);
    }
  kept_ = 0;
  Unref();
}

RoutineFrames::~RoutineFrames() = default;

void RoutineFrames::Unref() noexcept {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RoutineFrames::Allocate(std::size_t size) {
  static_assert(sizeof(Header) == __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  const std::size_t sizeClass = (std::max<std::size_t>(size, 1) - 1) / kStep;
  RoutineFrames* pool = serving;
  Header* h = nullptr;
  if (pool && sizeClass < kClasses) {
    if ((h = pool->free_[sizeClass])) {
      ISLES_FRAME_TAKEN(h, sizeof(Header) + (sizeClass + 1) * kStep);
      pool->free_[sizeClass] = h->next;
      --pool->kept_;
    } else {
      h = static_cast<Header*>(::operator new(sizeof(Header) + (sizeClass + 1) * kStep));
    }
    pool->refs_.fetch_add(1, std::memory_order_relaxed);
    h->pool = pool;
    h->sizeClass = static_cast<std::uint32_t>(sizeClass);
  } else {
    h = static_cast<Header*>(::operator new(sizeof(Header) + size));
    h->pool = nullptr;
    h->sizeClass = kFromHeap;
  }
  return h + 1;
}

void RoutineFrames::Free(void* frame) noexcept {
  if (!frame) return;
  Header* h = static_cast<Header*>(frame) - 1;
  RoutineFrames* pool = h->pool;
  if (!pool) return ::operator delete(h);
  // Kept only by the thread it serves, and only while its owner holds it.
  if (pool == serving && !pool->released_.load(std::memory_order_acquire)) {
    h->next = pool->free_[h->sizeClass];
    pool->free_[h->sizeClass] = h;
    ++pool->kept_;
    ISLES_FRAME_KEPT(h, sizeof(Header) + (h->sizeClass + 1) * kStep);
  } else {
    ::operator delete(h);
  }
  pool->Unref();
}

}  // namespace engine
