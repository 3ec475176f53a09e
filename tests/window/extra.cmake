# The no-display test runs the built game program itself.
add_dependencies(test_window cash-clicker)
target_compile_definitions(test_window PRIVATE CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>")
# The whole game runs in an SDL window here: the video drivers keep memory for the process's life.
if(CASH_SANITIZE)
  target_compile_definitions(test_window PRIVATE CASH_NO_LEAK_CHECK)
endif()
