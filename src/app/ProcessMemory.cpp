// SPDX-License-Identifier: MIT
#include "app/ProcessMemory.h"

#include <cstddef>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DECKGUARD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DECKGUARD_ASAN 1
#endif
#endif

#ifdef DECKGUARD_ASAN
// The sanitizer allocator's statistics (compiler-rt's allocator_interface.h, which GCC does not
// install; libasan exports them).
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t __sanitizer_get_heap_size();
}
#endif

namespace deckguard::app {

namespace {

long readResidentKiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  long pages = 0, resident = 0;
  const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
  std::fclose(f);
  return read ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

ProcessMemory ProcessMemory::now() {
  ProcessMemory m;
  m.residentKiB = readResidentKiB();
#ifdef DECKGUARD_ASAN
  m.sanitizer = true;
  m.heapInUseKiB = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
  m.heapHeldKiB = static_cast<long>(__sanitizer_get_heap_size() / 1024);
#else
  // glibc: uordblks is what the arenas' chunks in use hold, hblkhd the blocks mapped on their own
  // (large allocations); arena is what the arenas took from the system.
  const struct mallinfo2 info = ::mallinfo2();
  m.heapInUseKiB = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
  m.heapHeldKiB = static_cast<long>((info.arena + info.hblkhd) / 1024);
#endif
  return m;
}

}  // namespace deckguard::app
