# GMP checks BigNumber's arithmetic in the differential test; the game itself does not use it.
target_link_libraries(test_numeric PRIVATE gmp)
