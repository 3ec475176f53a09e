# The content tools run as programs, the way the build runs them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
target_compile_definitions(test_assets PRIVATE
  CASH_PYTHON="${Python3_EXECUTABLE}"
  CASH_CHECK_NAMES="${PROJECT_SOURCE_DIR}/assets/check_names.py")
if(TARGET cash-pack)
  add_dependencies(test_assets cash-pack)
  target_compile_definitions(test_assets PRIVATE CASH_PACK_TOOL="$<TARGET_FILE:cash-pack>")
endif()
target_compile_definitions(test_assets PRIVATE CASH_ART_DIR="${PROJECT_SOURCE_DIR}/assets/art"
                                               CASH_I18N_DIR="${PROJECT_SOURCE_DIR}/assets/i18n")
# The frame-size test reads the packaged sheets.
if(TARGET game-resources)
  add_dependencies(test_assets game-resources)
endif()
