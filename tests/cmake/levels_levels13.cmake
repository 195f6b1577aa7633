# The tutorial and levels 1-3 fought headless by a god ship: each must end in a win. The runs
# keep their saves in the build folder, away from the player's own. The tutorial's pick-up
# needs a turn, so its god ship presses once.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/levels13_data)
foreach(level_id 0 1 2 3)
  set(turn)
  if(level_id EQUAL 0)
    set(turn --input ${CMAKE_SOURCE_DIR}/tests/data/tutorial_turn.txt)
  endif()
  add_test(NAME levels.god_win_level${level_id}
           COMMAND rimrider --headless --level ${level_id} --god --frames 30000 ${turn}
                   --data-dir ${CMAKE_BINARY_DIR}/levels13_data)
  set_tests_properties(levels.god_win_level${level_id} PROPERTIES
                       PASS_REGULAR_EXPRESSION "level ${level_id}: won in")
endforeach()
