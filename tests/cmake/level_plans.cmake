# The kept press plans of tests/data/plans/ (level_<ID>.txt, written by "rimrider level
# solve"): each must still win its level. And the solver itself, on a small test level: a
# solved plan that --input plays to a win, and the short form of "level report".
file(GLOB RR_PLANS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/plans/level_*.txt)
foreach(plan ${RR_PLANS})
  get_filename_component(name ${plan} NAME_WE)
  string(REGEX REPLACE "^level_" "" level_id ${name})
  add_test(NAME levels.plan_wins_level${level_id}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rimrider> -DPLAN=${plan} -DLEVEL=${level_id}
                   -DWORK=${CMAKE_BINARY_DIR}/plan_runs/level${level_id}
                   -P ${CMAKE_SOURCE_DIR}/tests/cmake/plan_run.cmake.in)
endforeach()

add_test(NAME cli.level_report_small_level
         COMMAND rimrider level report --level-dir ${CMAKE_SOURCE_DIR}/tests/data/small_level --level 1
                 --budget 300 --jobs 2)
set_tests_properties(cli.level_report_small_level PROPERTIES
  PASS_REGULAR_EXPRESSION "\n\\| 1 \\| lost [0-9.]+ s \\| [^\n]*\\| won [0-9.]+ s, [0-9]+ press[^\n]* frames? \\| [0-9]+% \\| [0-9]+% \\| [0-9]+% \\| [0-9.]+ s \\| 88 / 100 / 125 s \\| ([0-9.]+ s|[0-9.]+ s, unseen|no hits) \\|\n")
