// SPDX-License-Identifier: MIT
// Opening a shared library at run time instead of linking it, so a run that never needs it
// (headless, offline, without movies or sound) does not load it and what it brings. The
// libraries' function tables (CurlLibrary, MixerLibrary, FfmpegLibrary) are filled through it.
//
// A handle opened here is never closed: objects made by the library may live until the process
// ends. Both functions are safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class SharedLibrary {
 public:
  // The handle of `soname`, or nullptr with `error` = "cannot load SONAME: why".
  static void* open(const std::string& soname, std::string& error);

  // Points `function` at the symbol `name` of `handle`; false, with `error` = "LIBRARY has no
  // NAME", when the library has no such symbol. `Function` is a function pointer type.
  template <class Function>
  static bool find(void* handle, std::string_view library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(symbol(handle, name));
    if (function != nullptr) return true;
    error = std::string(library) + " has no " + name;
    return false;
  }

 private:
  static void* symbol(void* handle, const char* name);
};

}  // namespace platform
