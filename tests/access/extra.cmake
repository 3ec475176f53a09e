# The checks run on the game's own pictures, sheets and fonts.
if(TARGET game-resources)
  add_dependencies(test_access game-resources)
endif()
