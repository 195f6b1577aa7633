# The clip maker: the committed intro clip is exactly what it draws, and a fight clip comes out
# byte for byte the same on a second run (the module samples are remade by tools/make_clips.sh
# whenever their levels change, so they are not compared with what is committed).
add_test(NAME clips.intro_matches_committed_and_fights_repeat
         COMMAND ${CMAKE_COMMAND} -DCLIP=$<TARGET_FILE:rimrider_clip> -DWORK=${CMAKE_BINARY_DIR}/clips_check
                 -DASSETS=${CMAKE_SOURCE_DIR}/assets/video -P ${CMAKE_SOURCE_DIR}/tests/cmake/clips_check.cmake.in)
set_tests_properties(clips.intro_matches_committed_and_fights_repeat PROPERTIES TIMEOUT 120)
