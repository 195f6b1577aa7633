# "rimrider level check" on the authored levels and on a broken fixture.
add_test(NAME cli.level_check_tutorial COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/assets/levels/m_Level_What)
set_tests_properties(cli.level_check_tutorial PROPERTIES PASS_REGULAR_EXPRESSION "Phase 1 loaded with 12 attacks")
add_test(NAME cli.level_check_level1 COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/assets/levels/m_Level_1)
add_test(NAME cli.level_check_broken COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/tests/data/broken_level)
set_tests_properties(cli.level_check_broken PROPERTIES WILL_FAIL TRUE)
