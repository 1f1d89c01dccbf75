# SPDX-License-Identifier: MIT
# The include check of one library (cmake -P): every #include "x/..." in the folder's files
# must name a folder of ALLOWED (comma-separated). Includes in <> and of files next to the
# includer ("Name.h") are not the layers' business. On a wrong include the build stops with
# one line per include, as a compiler reports errors, and the stamp stays unwritten.
#
#   -DFOLDER=src/monsters -DLABEL=src/monsters -DALLOWED=monsters,platform,context
#   -DROOT=<source tree> -DSTAMP=<file written when the check passes>
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
# Folders of src/: only includes of these are checked (third-party headers in quotes pass).
file(GLOB entries LIST_DIRECTORIES true ${ROOT}/src/*)
set(srcFolders)
foreach(e ${entries})
  if(IS_DIRECTORY ${e})
    get_filename_component(n ${e} NAME)
    list(APPEND srcFolders ${n})
  endif()
endforeach()

set(errors)
foreach(f ${files})
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
  if(NOT includes)
    continue()
  endif()
  set(bad)
  foreach(line ${includes})
    string(REGEX MATCH "\"([A-Za-z0-9_]+)/([^\"]*)\"" m "${line}")
    set(top ${CMAKE_MATCH_1})
    if(top IN_LIST srcFolders AND NOT top IN_LIST allowed)
      list(APPEND bad "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT bad)
    continue()
  endif()
  # Line numbers for the report: only files with a wrong include are read whole.
  file(READ ${f} content)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  foreach(b ${bad})
    string(FIND "${content}" "\"${b}\"" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks n)
    math(EXPR n "${n} + 1")
    string(REGEX MATCH "^[A-Za-z0-9_]+" top "${b}")
    list(APPEND errors "${rel}:${n}: error: #include \"${b}\": ${LABEL} may not include ${top}/ (it may include ${ALLOWED})")
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "${text}\nThe layers and how a folder declares what it stands on: docs/architecture.md")
endif()
file(WRITE ${STAMP} "ok\n")
