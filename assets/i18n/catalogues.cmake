# The translation catalogues: each language's .po is checked against the template and compiled
# with msgfmt into i18n/CODE.mo of the packaged resource folder, which the game reads through
# FileUtils (so the browser build gets them with the rest of the resources).

find_program(CASH_MSGFMT msgfmt REQUIRED)
find_program(CASH_XGETTEXT xgettext REQUIRED)

set(CASH_I18N_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(CASH_LANGUAGES de fr es ru)
set(CASH_CATALOGUE_TEMPLATE "${CASH_I18N_DIR}/cash-clicker.pot")

set(catalogue_pos "")
set(catalogue_mos "")
foreach(language ${CASH_LANGUAGES})
  set(po "${CASH_I18N_DIR}/${language}.po")
  set(mo "${CASH_RESOURCE_DIR}/i18n/${language}.mo")
  add_custom_command(
    OUTPUT "${mo}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CASH_RESOURCE_DIR}/i18n"
    COMMAND "${CASH_MSGFMT}" --check --output-file=${mo} "${po}"
    DEPENDS "${po}"
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND catalogue_pos "${po}")
  list(APPEND catalogue_mos "${mo}")
endforeach()

# Fails, listing them, when the code, the tables or the drawings show a text the template lacks,
# or a language lacks a translation of one.
file(GLOB_RECURSE catalogue_sources CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/src/screens/*" "${PROJECT_SOURCE_DIR}/src/model/*" "${PROJECT_SOURCE_DIR}/src/app/*"
     "${PROJECT_SOURCE_DIR}/src/text/*" "${PROJECT_SOURCE_DIR}/src/data/*")
file(GLOB_RECURSE catalogue_art CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/art/*.svg")
file(GLOB catalogue_page CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*.js")
set(catalogue_po_arguments "")
foreach(po ${catalogue_pos})
  list(APPEND catalogue_po_arguments --po "${po}")
endforeach()
set(CASH_CATALOGUES_STAMP "${CMAKE_CURRENT_BINARY_DIR}/catalogues-checked.stamp")
add_custom_command(
  OUTPUT "${CASH_CATALOGUES_STAMP}"
  COMMAND "${Python3_EXECUTABLE}" "${CASH_I18N_DIR}/catalogues.py" check
          --template "${CASH_CATALOGUE_TEMPLATE}" ${catalogue_po_arguments}
          --sources "${PROJECT_SOURCE_DIR}/src/screens" --sources "${PROJECT_SOURCE_DIR}/src/model"
          --sources "${PROJECT_SOURCE_DIR}/src/app" --sources "${PROJECT_SOURCE_DIR}/src/text"
          --sources "${PROJECT_SOURCE_DIR}/src/data"
          --tables "${PROJECT_SOURCE_DIR}/assets/tables" --art "${PROJECT_SOURCE_DIR}/assets/art"
          --web "${PROJECT_SOURCE_DIR}/web" --stamp "${CASH_CATALOGUES_STAMP}"
  DEPENDS "${CASH_I18N_DIR}/catalogues.py" "${CASH_CATALOGUE_TEMPLATE}" ${catalogue_pos} ${catalogue_sources}
          ${catalogue_art} ${catalogue_page} ${CASH_TABLE_JSON}
  COMMENT "Checking that every text is in the template and translated"
  VERBATIM)

# The browser's page says its own few texts (loading, another tab, turn your phone) in the same
# languages: the browser build copies this script beside the page.
set(CASH_PAGE_WORDS "${CASH_RESOURCE_DIR}/i18n/words.js")
add_custom_command(
  OUTPUT "${CASH_PAGE_WORDS}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CASH_RESOURCE_DIR}/i18n"
  COMMAND "${Python3_EXECUTABLE}" "${CASH_I18N_DIR}/catalogues.py" page
          --template "${CASH_CATALOGUE_TEMPLATE}" ${catalogue_po_arguments}
          --web "${PROJECT_SOURCE_DIR}/web" --output "${CASH_PAGE_WORDS}"
  DEPENDS "${CASH_I18N_DIR}/catalogues.py" ${catalogue_pos} ${catalogue_page}
  COMMENT "Writing the page's texts in every language"
  VERBATIM)

add_custom_target(catalogues ALL DEPENDS ${catalogue_mos} "${CASH_CATALOGUES_STAMP}" "${CASH_PAGE_WORDS}")
add_dependencies(game-resources catalogues)
