# Every level of the level table, and the every-move test level, fought headless by a god ship
# through one harness (god_run.cmake.in): each must be won, exit 0 and log no error. 36000
# frames at the default 1/60 s frame time is ten minutes of play. A level added to the table
# gets its run here without a change.
file(READ ${CMAKE_SOURCE_DIR}/assets/levels/level_table.json rr_table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/level_table.json)
string(JSON rr_levels LENGTH "${rr_table}" levelDict)
math(EXPR rr_last "${rr_levels} - 1")

# rr_god_run(<test name> <level id> <frames> [<level folder>])
# A level whose module needs the button (the Baseball bat), or is won fastest with it in use
# (the Dash and Ghost tutorials), has its presses in tests/data/god_inputs/<id>.txt, played as
# the run's --input.
function(rr_god_run name level frames)
  set(dir)
  if(ARGC GREATER 3)
    set(dir -DLEVEL_DIR=${ARGV3})
  endif()
  set(presses ${CMAKE_SOURCE_DIR}/tests/data/god_inputs/${level}.txt)
  if(EXISTS ${presses})
    list(APPEND dir -DINPUT=${presses})
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rimrider> -DLEVEL=${level} -DFRAMES=${frames} ${dir}
                   -DWORK=${CMAKE_BINARY_DIR}/god_runs/${name} -P ${CMAKE_SOURCE_DIR}/tests/cmake/god_run.cmake.in)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

foreach(i RANGE ${rr_last})
  string(JSON rr_id GET "${rr_table}" levelDict ${i} levelId)
  rr_god_run(levels.god_win_level${rr_id} ${rr_id} 36000)
endforeach()
# Every one of the 36 move types at least once; the script's "Win" ends the fight.
rr_god_run(levels.every_move_type_plays 99 12000 ${CMAKE_SOURCE_DIR}/tests/data/every_move)
