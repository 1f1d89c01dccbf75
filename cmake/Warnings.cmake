# SPDX-License-Identifier: MIT
# Strict warnings for our own targets only; third-party headers come in as SYSTEM includes.
function(deckguard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
