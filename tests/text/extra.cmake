# The catalogue sources and their check, for the tests that read them beside the built catalogues.
target_compile_definitions(test_text PRIVATE
  CASH_I18N_SOURCE_DIR="${PROJECT_SOURCE_DIR}/assets/i18n"
  CASH_TABLES_SOURCE_DIR="${PROJECT_SOURCE_DIR}/assets/tables")
target_link_libraries(test_text PRIVATE SDL2_ttf::SDL2_ttf)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
target_compile_definitions(test_text PRIVATE CASH_PYTHON="${Python3_EXECUTABLE}")
