# The boards are drawn from the packaged pictures, sheets and fonts.
if(TARGET game-resources)
  add_dependencies(test_genre game-resources)
endif()
