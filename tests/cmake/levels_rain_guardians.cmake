# Levels 4 (Rain Maker) and 5 (The Guardians) are winnable: a headless run with an invulnerable
# ship that never turns must end with the fight won (the frame cap is 10 minutes of game time).
# Each run keeps its save in its own folder under the build tree.
foreach(RR_LEVEL 4 5)
  set(RR_LEVEL_DATA ${CMAKE_BINARY_DIR}/level_runs/level${RR_LEVEL})
  file(MAKE_DIRECTORY ${RR_LEVEL_DATA})
  add_test(NAME levels.level${RR_LEVEL}_won_with_god
           COMMAND rimrider --headless --level ${RR_LEVEL} --god --frames 36000 --data-dir ${RR_LEVEL_DATA})
  set_tests_properties(levels.level${RR_LEVEL}_won_with_god PROPERTIES
                       PASS_REGULAR_EXPRESSION "level ${RR_LEVEL}: won in [0-9.]+ s" TIMEOUT 120)
  add_test(NAME levels.level${RR_LEVEL}_check
           COMMAND rimrider level check ${CMAKE_SOURCE_DIR}/assets/levels/m_Level_${RR_LEVEL})
endforeach()
