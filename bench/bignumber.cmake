# GMP is the yardstick BigNumber is measured against; only the benchmark links it.
target_link_libraries(bench_bignumber PRIVATE gmp)
