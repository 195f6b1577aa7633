# The installed game runs from any folder: cmake --install into a fresh prefix, then the
# installed executable, started elsewhere, finds its files under PREFIX/share/rimrider; a copy
# of it with no files beside it says where it looked.
add_test(NAME install.game_runs_from_any_folder
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/install_check
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/install_run.cmake.in)
set_tests_properties(install.game_runs_from_any_folder PROPERTIES TIMEOUT 120)
