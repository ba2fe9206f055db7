# Installing the game the way a desktop expects (the program, its assets, a
# menu entry, icons, AppStream metadata, documentation), and the Debian
# package made of that install (tools/package.sh runs cpack -G DEB).
include(GNUInstallDirs)

set(TAVRENQUIL_APP_ID com.tavrenquil.game)
set(TAVRENQUIL_MAINTAINER "Tavrenquil Games <hello@tavrenquil.example>")
# The release that PROJECT_VERSION names, in the two forms its files want.
set(TAVRENQUIL_RELEASE_DATE 2026-12-25)
set(TAVRENQUIL_RELEASE_TIME "Fri, 25 Dec 2026 12:00:00 +0000")

set(TAVRENQUIL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavrenquil)
set(TAVRENQUIL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/tavrenquil)

# The installed program finds its assets by their place relative to its own
# folder, so it runs from any working folder and from any prefix (a package
# installs into /usr, a player's own install anywhere).
file(RELATIVE_PATH installed_assets "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/tavrenquil")
target_compile_definitions(platform_io PRIVATE PLATFORM_INSTALLED_ASSETS="${installed_assets}")

install(TARGETS tavrenquil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game's fonts are DejaVu's, byte for byte as Debian ships them. A
# system that has them (the package depends on fonts-dejavu-core) gets links
# to its own copies instead of a second one.
option(TAVRENQUIL_SYSTEM_FONTS "Install the fonts as links to the system's DejaVu fonts" OFF)
set(TAVRENQUIL_SYSTEM_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where the system's DejaVu fonts are")
if(TAVRENQUIL_SYSTEM_FONTS)
  install(DIRECTORY assets/ DESTINATION ${TAVRENQUIL_ASSETS_DIR} PATTERN "*.ttf" EXCLUDE)
  file(GLOB fonts RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/assets/Fonts ${CMAKE_CURRENT_SOURCE_DIR}/assets/Fonts/*.ttf)
  file(RELATIVE_PATH to_system "${CMAKE_INSTALL_FULL_DATADIR}/tavrenquil/Fonts" "${TAVRENQUIL_SYSTEM_FONT_DIR}")
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging/fonts)
  foreach(font ${fonts})
    file(CREATE_LINK ${to_system}/${font} ${CMAKE_CURRENT_BINARY_DIR}/packaging/fonts/${font} SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/fonts/${font} DESTINATION ${TAVRENQUIL_ASSETS_DIR}/Fonts)
  endforeach()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
else()
  install(DIRECTORY assets/ DESTINATION ${TAVRENQUIL_ASSETS_DIR})
endif()

foreach(size 16 32 48 64 128 256)
  install(FILES assets/Icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TAVRENQUIL_APP_ID}.png)
endforeach()
install(FILES assets/Icons/scalable.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVRENQUIL_APP_ID}.svg)

set(packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(packaging/${TAVRENQUIL_APP_ID}.metainfo.xml.in
               ${packaging_out}/${TAVRENQUIL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${TAVRENQUIL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The menu starts the program by its full path: Debian's /usr/games, where
# the package puts it, is not on every session's search path.
configure_file(packaging/${TAVRENQUIL_APP_ID}.desktop.in ${packaging_out}/${TAVRENQUIL_APP_ID}.desktop @ONLY)
install(FILES ${packaging_out}/${TAVRENQUIL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Debian keeps a package's changelog and manual page compressed, without a
# time stamp in the gzip header, so that the same source gives the same
# package.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(name changelog tavrenquil.6)
  configure_file(packaging/${name}.in ${packaging_out}/${name} @ONLY)
  add_custom_command(OUTPUT ${packaging_out}/${name}.gz
                     COMMAND ${GZIP_PROGRAM} -9nkf ${packaging_out}/${name}
                     DEPENDS ${packaging_out}/${name})
  list(APPEND compressed ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})
install(FILES packaging/copyright ${packaging_out}/changelog.gz DESTINATION ${TAVRENQUIL_DOC_DIR})
install(FILES ${packaging_out}/tavrenquil.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${TAVRENQUIL_DOC_DIR})

set(CPACK_PACKAGE_NAME tavrenquil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrenquil Games")
set(CPACK_PACKAGE_CONTACT "${TAVRENQUIL_MAINTAINER}")
# The package holds what the configured prefix would: tools/package.sh sets /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "pixel word puzzle
Find the hidden word of five or six letters in four or five attempts.
Every letter is drawn as a glyph of square pixels, and a guess is answered
pixel by pixel: each lit pixel of a guessed letter shows whether the hidden
letter of that column lights it too.
.
A practice pack, three Normal and three Hard packs of fifty levels, six
daily packs with a new puzzle every day, statistics and a result to share.")
# What the program links; the libraries it opens only when it needs them
# (the statistics client's libcurl, the window's sound and its icon) are
# recommended: without them it plays on, silent or without its icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
include(CPack)

if(TAVRENQUIL_TESTS)
  # The committed icons are the ones their generator draws from the font.
  add_test(NAME Icons.AreDrawnFromTheFont
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_icons.py --check)
endif()
