// SPDX-License-Identifier: MIT
// The child of the crash-safety test: flushes one changed key after another into the store
// in the given folder, forever, and prints the counter of each flush once it has completed.
// The parent kills it at a random moment and checks what the file holds.
#include <cstdio>
#include <cstdlib>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreKey.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_crash_child DIR\n");
    return 2;
  }
  platform::StoreFile file(argv[1]);
  auto& store = file.progress();
  if (!file.isDurable()) return 1;
  // A store the size of a played game's, so each flush is a change to a full table.
  constexpr int kKeys = 300;
  for (int i = 0; i < kKeys; ++i) {
    if (!store.HasKey(platform::storeKey("Key", i))) store.SetInt(platform::storeKey("Key", i), 0);
  }
  if (!store.Flush()) return 1;
  for (int n = store.GetInt("Counter") + 1;; ++n) {
    store.SetInt("Counter", n);
    if (!store.Flush()) return 1;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
