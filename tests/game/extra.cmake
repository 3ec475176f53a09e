# These tests run the built game program itself, offscreen, on the packaged resources.
add_dependencies(test_game cash-clicker game-resources)
target_compile_definitions(test_game PRIVATE CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>")
target_compile_definitions(test_game PRIVATE CASH_PROJECT_VERSION="${PROJECT_VERSION}")
