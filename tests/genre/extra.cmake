# The boards are drawn from the packaged pictures, sheets and fonts.
if(TARGET game-resources)
  add_dependencies(test_genre game-resources)
endif()
# The export and import commands are run through the built tool.
add_dependencies(test_genre cash-files)
target_compile_definitions(test_genre PRIVATE CASH_FILES_PROGRAM="$<TARGET_FILE:cash-files>")
