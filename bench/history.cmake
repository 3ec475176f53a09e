# The statistics board's tabs are built on the packaged pictures, sheets, fonts and tables.
target_compile_definitions(bench_history PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_history game-resources)
endif()
