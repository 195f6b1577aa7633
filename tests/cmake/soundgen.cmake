# The committed sounds under assets/audio/ are exactly what the generator writes.
add_test(NAME soundgen.matches_committed_sounds
         COMMAND ${CMAKE_COMMAND} -DGEN=$<TARGET_FILE:rimrider_soundgen> -DOUT=${CMAKE_BINARY_DIR}/soundgen_check
                 -DASSETS=${CMAKE_SOURCE_DIR}/assets/audio -P ${CMAKE_SOURCE_DIR}/tests/cmake/soundgen_check.cmake.in)
# Without its folder the generator writes nothing and says how to call it.
add_test(NAME soundgen.requires_a_folder
         COMMAND ${CMAKE_COMMAND} -DGEN=$<TARGET_FILE:rimrider_soundgen> -DWORK=${CMAKE_BINARY_DIR}/soundgen_no_folder
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/soundgen_usage.cmake.in)
