# SPDX-License-Identifier: MIT
# `cmake --install` lays the game out as a desktop program: the binary in bin/, its content in
# share/deckguard/content (found from the binary at run time), the desktop entry, the icon in
# the hicolor sizes and the AppStream metadata. CPack turns the same layout into a .deb.
include(GNUInstallDirs)

install(TARGETS deckguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/deckguard/content
        PATTERN "*.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.deckguard.Deckguard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.deckguard.Deckguard.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/deckguard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/deckguard-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME deckguard.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deckguard)
set(CPACK_PACKAGE_VENDOR "The Deckguard developers")
set(CPACK_PACKAGE_CONTACT "Deckguard developers <deckguard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lane-defence shooter: defend your ship against waves of sea monsters")
set(CPACK_PACKAGE_INSTALL_DIRECTORY deckguard)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FFmpeg's libraries are opened when the first movie plays, libcurl with the first request and
# SDL2_mixer with the first sound device, so dpkg-shlibdeps cannot see them: name the packages
# of the versions the game was built against.
set(deckguard_ffmpeg_packages libcurl4 libsdl2-mixer-2.0-0)
foreach(lib avformat avcodec avutil swscale swresample)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  if(major)
    list(APPEND deckguard_ffmpeg_packages "lib${lib}${major}")
  endif()
endforeach()
list(JOIN deckguard_ffmpeg_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_STRIP_FILES ON)
include(CPack)
