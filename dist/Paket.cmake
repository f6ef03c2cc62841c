# The Debian package, made by CPack: `cpack -G DEB` in the build folder, or `make package`.
# Depends comes from dpkg-shlibdeps, so it names the libraries the programs really link;
# the Qt translations and the Tahoma-metric font are loaded at run time if present.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pendlovka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PENDLOVKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown to your train's departure, with an alert")
set(CPACK_PACKAGE_DESCRIPTION
    "Pendlovka is a small desktop program for commuters, with a Czech user
interface. It keeps your own train timetables, one Excel 97-2003 workbook
each, counts down second by second to the next train or to a train you pick,
and calls you a chosen number of minutes before it leaves: a sound, the window
brought back from the notification area, and a full-screen message or a
balloon.
.
The package also holds pendlovka-xls, which reads and writes the timetable
workbooks as JSON for scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pendlovka)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PENDLOVKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PENDLOVKA_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wine")
# Debian wants manual pages and the changelog compressed; a plain `cmake --install` keeps
# the manual page as it is.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pred-balenim.cmake.in ${CMAKE_BINARY_DIR}/pred-balenim.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/pred-balenim.cmake)
include(CPack)
