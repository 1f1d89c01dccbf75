# SPDX-License-Identifier: MIT
# The game's layers: every folder of src/ (but platform/, app/ and game/) is one static library
# that says which folders it stands on. Its CMakeLists.txt holds one call:
#
#   deckguard_game_library(monsters
#     SOURCES MonsterController.cpp ...
#     DEPENDS context foundation)
#
# The library is named deckguard_<folder>, links the engine (deckguard_platform) and the
# libraries of DEPENDS, and may include headers of its own folder, of platform/ and of every
# folder it depends on, directly or through them. The build checks that: an #include "x/..."
# of any other folder of src/ fails the build before the library compiles, naming the file,
# the line and the folders that are allowed (cmake/CheckLayers.cmake). docs/architecture.md
# draws the layers.

# deckguard_game_library(NAME [SOURCES files...] [DEPENDS folders...] [LIBS targets...]); a folder
# without sources (headers only) makes an INTERFACE library.
function(deckguard_game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT folder STREQUAL name)
    message(FATAL_ERROR "deckguard_game_library(${name}) is called in src/${folder}: a library is named after its folder")
  endif()
  set(target deckguard_${name})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
    deckguard_warnings(${target})
  else()
    # A folder of headers only.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} ${scope} deckguard_platform ${ARG_LIBS})
  foreach(dep ${ARG_DEPENDS})
    target_link_libraries(${target} ${scope} deckguard_${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY DECKGUARD_GAME_FOLDERS ${name})
  set_property(GLOBAL PROPERTY DECKGUARD_DEPENDS_${name} ${ARG_DEPENDS})
  set_property(GLOBAL PROPERTY DECKGUARD_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# deckguard_layer_check(TARGET FOLDER_DIR ALLOWED_FOLDERS): the include check of one library,
# run before the library compiles; it runs again whenever a file of the folder changes.
function(deckguard_layer_check target dir allowed)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" stampName ${label})
  set(stamp ${CMAKE_BINARY_DIR}/layers/${stampName}.checked)
  string(REPLACE ";" "," allowedList "${allowed}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${dir} -DLABEL=${label} -DALLOWED=${allowedList} -DROOT=${PROJECT_SOURCE_DIR}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of ${label} against its layers"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()

# After every folder is added: each library's allowed folders are its own, platform and the
# closure of its DEPENDS, which must not lead back to the folder itself (two folders that stand
# on each other have no "above"). A folder of src/ with a CMakeLists.txt that declared no
# library is an error, so that no folder escapes the check.
function(deckguard_game_layers)
  get_property(folders GLOBAL PROPERTY DECKGUARD_GAME_FOLDERS)
  foreach(name ${folders})
    set(allowed ${name} platform)
    set(reached)
    get_property(todo GLOBAL PROPERTY DECKGUARD_DEPENDS_${name})
    while(todo)
      list(POP_FRONT todo dep)
      if(dep STREQUAL name)
        message(FATAL_ERROR "src/${name} stands on a folder that stands on it (DEPENDS ${reached}): the layers "
                            "must not go round, see docs/architecture.md")
      endif()
      if(dep IN_LIST allowed)
        continue()
      endif()
      list(APPEND reached ${dep})
      if(NOT dep IN_LIST folders)
        message(FATAL_ERROR "src/${name}: DEPENDS names \"${dep}\", which is no game library")
      endif()
      list(APPEND allowed ${dep})
      get_property(more GLOBAL PROPERTY DECKGUARD_DEPENDS_${dep})
      list(APPEND todo ${more})
    endwhile()
    get_property(dir GLOBAL PROPERTY DECKGUARD_DIR_${name})
    deckguard_layer_check(deckguard_${name} ${dir} "${allowed}")
  endforeach()
endfunction()
