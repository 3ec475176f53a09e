# The notice tests draw the game scene on the packaged pictures, sheets and fonts.
if(TARGET game-resources)
  add_dependencies(test_save game-resources)
endif()
