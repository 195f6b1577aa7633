# The god-run speed script in its short form: every level of the table runs once through the
# real executable and is won, and a ratio is printed for each (the figures themselves are for
# bench runs on a quiet machine, never asserted here).
add_test(NAME bench.godrun_speed_short
         COMMAND bash ${CMAKE_SOURCE_DIR}/tools/godrun_speed.sh --short $<TARGET_FILE:rimrider>)
set_tests_properties(bench.godrun_speed_short PROPERTIES TIMEOUT 120
  PASS_REGULAR_EXPRESSION "level +game s +wall s +ratio.*\n7 +[0-9.]+ +[0-9.]+ +[0-9]+x")
