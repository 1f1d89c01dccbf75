// SPDX-License-Identifier: MIT
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

// Opens libraries with dlopen and looks up names with dlsym. RTLD_NOW resolves function references
// at load, so an unresolved one fails here instead of at a later call.
void* SharedLibrary::open(const std::string& soname, std::string& error) {
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load " + soname + (why != nullptr ? std::string(": ") + why : std::string());
  }
  return handle;
}

void* SharedLibrary::symbol(void* handle, const char* name) { return dlsym(handle, name); }

}  // namespace platform
