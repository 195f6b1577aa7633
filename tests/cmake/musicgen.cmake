# The music generator through its command line: refused runs with their message and status,
# and a small score rendered into its Ogg Vorbis file.
add_test(NAME musicgen.runs
         COMMAND ${CMAKE_COMMAND} -DGEN=$<TARGET_FILE:rimrider_musicgen> -DWORK=${CMAKE_BINARY_DIR}/musicgen_runs
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/musicgen_runs.cmake.in)
