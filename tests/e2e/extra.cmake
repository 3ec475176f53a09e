# The end-to-end tests play scripts on the built game program, offscreen, on the packaged resources.
add_dependencies(test_e2e cash-clicker game-resources)
target_compile_definitions(test_e2e PRIVATE
  CASH_CLICKER_PROGRAM="$<TARGET_FILE:cash-clicker>"
  CASH_E2E_SCRIPTS="${dir}/scripts")
# This program opens SDL's video drivers in-process too (see support/TestProcess.cpp).
if(CASH_SANITIZE)
  target_compile_definitions(test_e2e PRIVATE CASH_NO_LEAK_CHECK)
endif()
