# The screens are built on the packaged pictures, sheets and fonts.
if(TARGET game-resources)
  add_dependencies(test_layout game-resources)
endif()
