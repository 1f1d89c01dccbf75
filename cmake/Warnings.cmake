# SPDX-License-Identifier: MIT
# Strict warnings for our own targets only; third-party headers come in as SYSTEM includes.
# Warnings stop the build (DECKGUARD_WERROR, on in every preset and in CI); a compiler newer or
# older than ours may warn where ours does not, so the option lets such a build go on.
option(DECKGUARD_WERROR "Treat compiler warnings as errors" ON)

function(deckguard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(DECKGUARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
