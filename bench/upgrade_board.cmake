# The board is built on the packaged sheets and tables.
target_compile_definitions(bench_upgrade_board PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_upgrade_board game-resources)
endif()
