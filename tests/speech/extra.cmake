# The whole game runs in an SDL window here: the video drivers keep memory for the process's life.
if(CASH_SANITIZE)
  target_compile_definitions(test_speech PRIVATE CASH_NO_LEAK_CHECK)
endif()
