# The include check reads the game's sources.
target_compile_definitions(test_app PRIVATE CASH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
