# "rimrider level check" on the authored levels (the tutorial's phases, the broken fixture and
# the every-move level are in tests/app/command_line_test.cpp, with their messages and status).
add_test(NAME cli.level_check_level1 COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/assets/levels/m_Level_1)
foreach(rr_level 4 5)
  add_test(NAME cli.level_check_level${rr_level}
           COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/assets/levels/m_Level_${rr_level})
endforeach()
