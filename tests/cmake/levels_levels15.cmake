# Levels 6 and 7 and the every-move test level, each played headless with --god: each must be won
# with no error logged. 30000 frames at the default 1/60 s frame time is over eight minutes of play.
foreach(rr_level IN ITEMS 6 7)
  add_test(NAME levels.level${rr_level}_won_with_god
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rimrider> -DLEVEL=${rr_level}
                   -DLEVEL_DIR=${CMAKE_SOURCE_DIR}/assets/levels/m_Level_${rr_level} -DFRAMES=30000
                   -DWORK=${CMAKE_BINARY_DIR}/levels_run/level${rr_level}
                   -P ${CMAKE_SOURCE_DIR}/tests/cmake/levels_run.cmake.in)
endforeach()
# Every one of the 36 move types at least once; the script's "Win" ends the fight.
add_test(NAME levels.every_move_type_plays
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rimrider> -DLEVEL=99
                 -DLEVEL_DIR=${CMAKE_SOURCE_DIR}/tests/data/every_move -DFRAMES=12000
                 -DWORK=${CMAKE_BINARY_DIR}/levels_run/every_move
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/levels_run.cmake.in)
add_test(NAME cli.level_check_every_move COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/tests/data/every_move)
set_tests_properties(cli.level_check_every_move PROPERTIES PASS_REGULAR_EXPRESSION "Phase 0 loaded with 40 attacks")
