# The tool's tests run the built cash-files program and compare with the plain tables.
add_dependencies(test_tools cash-files design-tables)
target_compile_definitions(test_tools PRIVATE
  CASH_FILES_PROGRAM="$<TARGET_FILE:cash-files>"
  CASH_TABLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/assets/tables"
  CASH_PROJECT_VERSION="${PROJECT_VERSION}")
