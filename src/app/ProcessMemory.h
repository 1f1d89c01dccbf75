// SPDX-License-Identifier: MIT
// What the process holds in memory, read from inside it: the resident set the kernel counts
// and the heap as the allocator sees it. The resident set alone cannot tell growth from
// reuse: pages a battle frees stay resident for the next one, and an allocator keeps what it
// once took (AddressSanitizer's allocator also holds freed blocks in its quarantine), so the
// heap's live bytes are the figure that shows a container growing.
//
// Read by `autoplay` at each battle's end for the soak (bench/process/soak.py); a read costs a
// file read and the allocator's statistics (glibc walks its arenas), so it is not for a frame.
#pragma once

namespace deckguard::app {

struct ProcessMemory {
  long residentKiB = 0;    // VmRSS (/proc/self/statm); 0 where it cannot be read
  long heapInUseKiB = 0;   // bytes the program has allocated and not freed
  long heapHeldKiB = 0;    // what the allocator holds from the system for the heap, in use or free
  bool sanitizer = false;  // the figures are AddressSanitizer's allocator's (its quarantine is in held)

  // The figures now.
  static ProcessMemory now();
};

}  // namespace deckguard::app
