# The no-display test runs the built game program itself.
add_dependencies(test_window cash-clicker)
target_compile_definitions(test_window PRIVATE CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>")
