# The game runs on the packaged resources.
target_compile_definitions(bench_memory PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_memory game-resources)
endif()
