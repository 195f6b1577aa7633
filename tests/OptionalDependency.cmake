# Optional dependencies of the tests that ctest runs as commands: the CMake side of
# tests/OptionalDependency.h, with the same rule. A test is registered whatever configure found;
# when its program is missing, the test says which package brings it and is skipped, or fails
# under RIMRIDER_REQUIRE_ALL=1 (read when the test runs, so .ci/run's setting counts).
#
#   rr_find_test_program(RR_XVFB_RUN xvfb-run xvfb)
#   add_test(NAME ... COMMAND ${RR_XVFB_RUN} -a ...)
#   set_tests_properties(... PROPERTIES SKIP_RETURN_CODE ${RR_SKIP_RETURN_CODE})

set(RR_SKIP_RETURN_CODE 77)  # the status a test's stand-in exits with to be counted as skipped

# Sets <var> to the path of <program>, or to a stand-in command that prints why the test cannot
# run (install <package>) and exits with RR_SKIP_RETURN_CODE, or 1 under RIMRIDER_REQUIRE_ALL=1.
# The stand-in ignores the arguments the test passes to the program.
function(rr_find_test_program var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    # (No semicolons in the script: CMake would split it into list items.)
    set(${var} sh -c "echo '${program} not found (Debian package ${package}, which tools/install-deps.sh installs)'
if [ \"$RIMRIDER_REQUIRE_ALL\" = 1 ]
then echo 'RIMRIDER_REQUIRE_ALL=1: every dependency must be present'
exit 1
fi
exit ${RR_SKIP_RETURN_CODE}" ${program} PARENT_SCOPE)
  endif()
endfunction()
