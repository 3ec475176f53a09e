# The frames are taken on the packaged sheets and tables.
target_compile_definitions(bench_game_frame PRIVATE CASH_RESOURCE_DIR="${CASH_RESOURCE_DIR}")
if(TARGET game-resources)
  add_dependencies(bench_game_frame game-resources)
endif()
