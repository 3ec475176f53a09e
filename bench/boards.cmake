# The boards are built on the packaged pictures, sheets, fonts and tables.
target_compile_definitions(bench_boards PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_boards game-resources)
endif()
