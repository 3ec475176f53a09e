# The libraries of the browser build: static wasm libraries that scripts/web-deps built from
# Debian's source packages into CASH_WEB_PREFIX. Each is an imported target under the name the
# desktop build's find_package() gives, linked by its path: emcc would take -lSDL2 as a request
# for a port of its own, which this toolchain cannot fetch.
set(CASH_WEB_PREFIX "" CACHE PATH "The prefix of the libraries built for wasm (scripts/web-deps)")
if(NOT EXISTS "${CASH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CASH_WEB_PREFIX (${CASH_WEB_PREFIX}) holds no wasm libraries: run scripts/web")
endif()

function(cash_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${CASH_WEB_PREFIX}/lib/${file}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(inc "${CASH_WEB_PREFIX}/include")
cash_web_library(SDL2::SDL2 libSDL2.a "${inc}/SDL2;${inc}")
cash_web_library(cash_web_freetype libfreetype.a "${inc}/freetype2")
cash_web_library(SDL2_image::SDL2_image libSDL2_image.a "${inc}/SDL2")
cash_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${inc}/SDL2")
cash_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${inc}/SDL2")
cash_web_library(box2d::box2d libbox2d.a "${inc}")
cash_web_library(pugixml::pugixml libpugixml.a "${inc}")
set_property(TARGET SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer APPEND
             PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES cash_web_freetype)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}")
