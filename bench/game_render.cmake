# The frames are drawn on the packaged sheets and tables.
target_compile_definitions(bench_game_render PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_game_render game-resources)
endif()
