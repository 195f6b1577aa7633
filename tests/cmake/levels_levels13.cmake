# The tutorial and levels 1-3 fought headless by a god ship: each must end in a win. The runs
# keep their saves in the build folder, away from the player's own.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/levels13_data)
foreach(level_id 0 1 2 3)
  add_test(NAME levels.god_win_level${level_id}
           COMMAND rimrider --headless --level ${level_id} --god --frames 30000
                   --data-dir ${CMAKE_BINARY_DIR}/levels13_data)
  set_tests_properties(levels.god_win_level${level_id} PROPERTIES
                       PASS_REGULAR_EXPRESSION "level ${level_id}: won in")
endforeach()

# The module tutorials: each gives the ship its module whatever the save holds and is won by a
# god ship; the Baseball one needs presses (a tap every 0.6 s), which a new player makes too.
file(WRITE ${CMAKE_BINARY_DIR}/levels13_data/taps.txt "")
foreach(i RANGE 1 150)
  math(EXPR centi "${i} * 60")
  math(EXPR whole "${centi} / 100")
  math(EXPR frac "${centi} % 100")
  if(frac LESS 10)
    set(frac "0${frac}")
  endif()
  file(APPEND ${CMAKE_BINARY_DIR}/levels13_data/taps.txt "${whole}.${frac} tap key Space\n")
endforeach()
foreach(level_id 101 102 103 104 105)
  set(extra "")
  if(level_id EQUAL 103)
    set(extra --input ${CMAKE_BINARY_DIR}/levels13_data/taps.txt)
  endif()
  add_test(NAME levels.god_win_module_tutorial${level_id}
           COMMAND rimrider --headless --level ${level_id} --god --frames 12000 ${extra}
                   --data-dir ${CMAKE_BINARY_DIR}/levels13_data)
  set_tests_properties(levels.god_win_module_tutorial${level_id} PROPERTIES
                       PASS_REGULAR_EXPRESSION "level ${level_id}: won in")
endforeach()
