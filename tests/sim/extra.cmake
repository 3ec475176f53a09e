# The simulator's tests run its core in process and the built cash-sim program.
add_dependencies(test_sim cash-sim design-tables)
target_link_libraries(test_sim PRIVATE cash-sim-core)
target_compile_definitions(test_sim PRIVATE CASH_SIM_PROGRAM="$<TARGET_FILE:cash-sim>")
if(TARGET game-resources)
  add_dependencies(test_sim game-resources)
endif()
