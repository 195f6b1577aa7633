# Writes OUT, the header with the game's version: the project version VERSION and, when SOURCE is
# a git checkout, its commit. Run at every build (the commit changes without a new configure);
# the header is rewritten only when its text changes, so an unchanged version compiles nothing.
execute_process(COMMAND git -C ${SOURCE} rev-parse --short=10 HEAD
                RESULT_VARIABLE rc OUTPUT_VARIABLE commit ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  set(commit "")
endif()
file(WRITE ${OUT}.new "// Written by cmake/BuildVersion.cmake at build time.\n"
                      "#define RIMRIDER_VERSION \"${VERSION}\"\n"
                      "#define RIMRIDER_GIT_COMMIT \"${commit}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
