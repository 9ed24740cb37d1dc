/*
 * Routes every form of new to the counting allocator and every form of delete to free. The
 * definitions are not inline, as the standard forbids that for replacements, so a second inclusion
 * in one program would define them twice.
 */
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "AllocationCounting.h"

// Replaces the global allocation functions of the program with counting
// ones: include this in one file per program.
void* operator new(std::size_t size) { return allocation_counting::AllocateOrThrow(size, 0); }
// The alignment argument 0 marks a request without an explicit alignment; the align_val_t forms
// below pass the real one.
void* operator new[](std::size_t size) { return allocation_counting::AllocateOrThrow(size, 0); }
// The nothrow forms are noexcept, so they use Allocate instead of AllocateOrThrow: an exception
// leaving them would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocation_counting::Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocation_counting::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocation_counting::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocation_counting::Allocate(size, static_cast<std::size_t>(alignment));
}
// All forms ignore size and alignment, which works only as long as the allocator returns memory
// that free accepts, aligned blocks included. Deleting null is harmless because free ignores it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
