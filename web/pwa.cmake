# What makes the page an installable web app that plays offline: the icons, rendered from the
# game's art; the page's own script and styles; and, once the game is linked, the service worker
# and the settings of this build, named by a hash of every file the page loads.
set(CASH_HOME_URL "" CACHE STRING "The game's page, opened by the title's store button (empty: no button)")
find_program(CASH_RSVG rsvg-convert REQUIRED)

foreach(file app.js app.css)
  configure_file("${file}" "${CASH_WEB_SITE}/${file}" COPYONLY)
endforeach()

# The maskable icon: the same coin, smaller, on the title's sky, which the launcher may cut to
# any shape (the coin stays inside the middle circle every mask keeps).
set(CASH_ICON_ART "${PROJECT_SOURCE_DIR}/packaging/icons/cash-clicker.svg")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CASH_ICON_ART}")
file(READ "${CASH_ICON_ART}" CASH_ICON_BODY)
string(REGEX REPLACE "^.*<svg[^>]*>" "" CASH_ICON_BODY "${CASH_ICON_BODY}")
string(REPLACE "</svg>" "" CASH_ICON_BODY "${CASH_ICON_BODY}")
configure_file(icon-maskable.svg.in "${CMAKE_CURRENT_BINARY_DIR}/icon-maskable.svg" @ONLY)

set(CASH_WEB_ICONS "")
foreach(size 192 512)
  set(png "${CASH_WEB_SITE}/icon-${size}.png")
  add_custom_command(OUTPUT "${png}" COMMAND "${CASH_RSVG}" -w ${size} -h ${size} -o "${png}" "${CASH_ICON_ART}"
                     DEPENDS "${CASH_ICON_ART}" VERBATIM)
  list(APPEND CASH_WEB_ICONS "${png}")
endforeach()
set(png "${CASH_WEB_SITE}/icon-maskable-512.png")
add_custom_command(OUTPUT "${png}"
                   COMMAND "${CASH_RSVG}" -w 512 -h 512 -o "${png}" "${CMAKE_CURRENT_BINARY_DIR}/icon-maskable.svg"
                   DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/icon-maskable.svg" VERBATIM)
list(APPEND CASH_WEB_ICONS "${png}")

add_custom_command(
  OUTPUT "${CASH_WEB_SITE}/sw.js" "${CASH_WEB_SITE}/settings.js"
  COMMAND "${CMAKE_COMMAND}" "-DSITE=${CASH_WEB_SITE}" "-DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}"
          "-DHOME_URL=${CASH_HOME_URL}" -P "${CMAKE_CURRENT_SOURCE_DIR}/service-worker.cmake"
  DEPENDS cash-clicker-web ${CASH_WEB_ICONS} "${CMAKE_CURRENT_SOURCE_DIR}/service-worker.cmake"
          "${CMAKE_CURRENT_SOURCE_DIR}/sw.js.in" "${CMAKE_CURRENT_SOURCE_DIR}/settings.js.in"
          "${CASH_WEB_SITE}/index.html" "${CASH_WEB_SITE}/app.js" "${CASH_WEB_SITE}/words.js"
          "${CASH_WEB_SITE}/app.css"
          "${CASH_WEB_SITE}/manifest.webmanifest" ${CASH_WEB_ART_PACKS}
  VERBATIM)
add_custom_target(cash-web-offline ALL DEPENDS "${CASH_WEB_SITE}/sw.js")
