# Writes the service worker and the settings of one build into SITE: the build is named by a
# hash of every file the page loads (and the settings), so any change makes a new cache.
#   cmake -DSITE=... -DSOURCE=web -DHOME_URL=... -P service-worker.cmake
set(hashed index.html game.js game.wasm game.data app.js words.js app.css manifest.webmanifest icon.svg
    icon-192.png icon-512.png icon-maskable-512.png)
set(all "home=${HOME_URL}")
foreach(file ${hashed})
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "service-worker.cmake: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" sum)
  string(APPEND all " ${file}=${sum}")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 CASH_WEB_BUILD)

# Quoted for JavaScript: the address is the builder's, but a quote in it must not end the string.
string(REPLACE "\\" "\\\\" CASH_HOME_URL "${HOME_URL}")
string(REPLACE "'" "\\'" CASH_HOME_URL "${CASH_HOME_URL}")
set(CASH_WEB_CACHED "")
foreach(file ${hashed} settings.js)
  string(APPEND CASH_WEB_CACHED "'${file}', ")
endforeach()
string(REGEX REPLACE ", $" "" CASH_WEB_CACHED "${CASH_WEB_CACHED}")
configure_file("${SOURCE}/settings.js.in" "${SITE}/settings.js" @ONLY)
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
