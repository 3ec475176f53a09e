# Packs the plain design tables (assets/tables/*.json) into the packaged resource folder as the
# scrambled .dat files the game reads. The scramble key is taken from the build's environment
# (CASH_SCRAMBLE_KEY) like everywhere else, so a custom key must be set when building too.
file(GLOB CASH_TABLE_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/tables/*.json")
set(CASH_TABLE_DIR "${CASH_RESOURCE_DIR}/xhdpi")

set(CASH_TABLE_OUTPUTS "")
foreach(source ${CASH_TABLE_SOURCES})
  get_filename_component(name "${source}" NAME_WE)
  list(APPEND CASH_TABLE_OUTPUTS "${CASH_TABLE_DIR}/${name}.dat")
endforeach()

add_custom_command(
  OUTPUT ${CASH_TABLE_OUTPUTS}
  COMMAND cash-files pack --out-dir "${CASH_TABLE_DIR}" ${CASH_TABLE_SOURCES}
  DEPENDS cash-files ${CASH_TABLE_SOURCES}
  COMMENT "Packing the design tables"
  VERBATIM)
add_custom_target(design-tables ALL DEPENDS ${CASH_TABLE_OUTPUTS})
