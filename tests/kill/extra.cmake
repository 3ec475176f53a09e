# These tests kill the built game program itself while it plays and saves.
add_dependencies(test_kill cash-clicker game-resources)
target_compile_definitions(test_kill PRIVATE CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>")
add_dependencies(test_kill cash-files)
target_compile_definitions(test_kill PRIVATE CASH_FILES_PROGRAM="$<TARGET_FILE:cash-files>")
