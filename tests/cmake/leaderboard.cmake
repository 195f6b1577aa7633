# The leaderboard service: --help (a bad option is in tests/app/command_line_test.cpp), and a
# short bounded load test on loopback (SQLite, a fresh file each run) that also checks no best
# time was lost or duplicated.
add_test(NAME leaderboard.help COMMAND rimrider-leaderboard --help)
set_tests_properties(leaderboard.help PROPERTIES PASS_REGULAR_EXPRESSION "--postgres URL")
add_test(NAME leaderboard.loadtest_short
  COMMAND sh -c "rm -f \"$1\" \"$1-wal\" \"$1-shm\" && exec \"$0\" --sqlite \"$1\" --players 200 --levels 2 --prefill --connections 8 --requests 5000 --time-limit 5"
          $<TARGET_FILE:rimrider_loadtest> ${CMAKE_BINARY_DIR}/loadtest_short.db)
set_tests_properties(leaderboard.loadtest_short PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "0 lost, 0 wrong, 0 duplicated")
# The operator's commands on a fresh file: a claim prints the new secret (43 characters of
# base64url) and the telemetry summary of a level nobody played says so.
add_test(NAME leaderboard.operator_commands
  COMMAND sh -c "rm -f \"$1\"* && \"$0\" claim 21 --db \"$1\" | grep -Eq '^[A-Za-z0-9_-]{43}$' && \"$0\" telemetry --level 1 --db \"$1\""
          $<TARGET_FILE:rimrider-leaderboard> ${CMAKE_BINARY_DIR}/operator_commands.db)
set_tests_properties(leaderboard.operator_commands PROPERTIES PASS_REGULAR_EXPRESSION "level 1: 0 fights from 0 installations")
