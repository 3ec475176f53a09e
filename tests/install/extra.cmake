# These tests install and package the real build, check the desktop files and build a parent
# project around the game.
add_dependencies(test_install cash-clicker cash-files cash-sim game-resources design-tables packaging-files)
find_program(CASH_UNSHARE unshare)
find_program(CASH_DPKG_DEB dpkg-deb)
if(NOT CASH_UNSHARE)
  set(CASH_UNSHARE "")
endif()
if(NOT CASH_DPKG_DEB)
  set(CASH_DPKG_DEB "")
endif()
# The package is made only when the game is the top-level project.
set(CASH_CPACK_CONFIG "")
if(PROJECT_IS_TOP_LEVEL)
  set(CASH_CPACK_CONFIG "${CMAKE_BINARY_DIR}/CPackConfig.cmake")
endif()
if(CASH_SANITIZE)
  target_compile_definitions(test_install PRIVATE CASH_NO_LEAK_CHECK)
endif()
target_compile_definitions(test_install PRIVATE
  CASH_BUILD_DIR="${PROJECT_BINARY_DIR}"
  CASH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>"
  CASH_CMAKE="${CMAKE_COMMAND}"
  CASH_CPACK="${CMAKE_CPACK_COMMAND}"
  CASH_CPACK_CONFIG="${CASH_CPACK_CONFIG}"
  CASH_C_COMPILER="${CMAKE_C_COMPILER}"
  CASH_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
  CASH_UNSHARE="${CASH_UNSHARE}"
  CASH_DPKG_DEB="${CASH_DPKG_DEB}"
  CASH_APP_ID="${CASH_APP_ID}"
  CASH_PROJECT_VERSION="${PROJECT_VERSION}"
  CASH_TEST_BINDIR="${CMAKE_INSTALL_BINDIR}"
  CASH_TEST_DATADIR="${CMAKE_INSTALL_DATADIR}"
  CASH_TEST_RESOURCEDIR="${CASH_INSTALL_DATADIR}"
  CASH_TEST_DOCDIR="${CASH_INSTALL_DOCDIR}"
  CASH_TEST_MANDIR="${CMAKE_INSTALL_MANDIR}"
  CASH_TEST_LINK_FONTS=$<BOOL:${CASH_LINK_FONTS}>
  CASH_TEST_INSTALL_LICENCES=$<BOOL:${CASH_INSTALL_LICENCES}>)

# The desktop entry and the metainfo as they are installed, checked by the freedesktop tools.
find_program(CASH_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(CASH_APPSTREAMCLI appstreamcli)
if(NOT CASH_DESKTOP_FILE_VALIDATE)
  set(CASH_DESKTOP_FILE_VALIDATE desktop-file-validate)
endif()
if(NOT CASH_APPSTREAMCLI)
  set(CASH_APPSTREAMCLI appstreamcli)
endif()
add_test(NAME DesktopFiles.DesktopEntryValidates
         COMMAND "${CASH_DESKTOP_FILE_VALIDATE}" "${PROJECT_BINARY_DIR}/packaging/${CASH_APP_ID}.desktop")
add_test(NAME DesktopFiles.MetainfoValidates
         COMMAND "${CASH_APPSTREAMCLI}" validate --no-net --explain
                 "${PROJECT_BINARY_DIR}/packaging/${CASH_APP_ID}.metainfo.xml")
# Warnings count as failures: the files should pass clean.
set_tests_properties(DesktopFiles.DesktopEntryValidates DesktopFiles.MetainfoValidates
                     PROPERTIES FAIL_REGULAR_EXPRESSION "(error|warning)")
