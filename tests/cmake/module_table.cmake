# The level × attack module script on one level through the real executable: every module's
# three runs (god, idle, mashing) come back as a result the script can read, and the god-run row
# and the idle and mashing list are printed. (The figures are the closing notes'; none is
# asserted here, so a retuned level does not break it.)
string(REPEAT " [^|\n]+ \\|" 7 _module_cells)  # one cell per module (CMake's regex has no {7})
add_test(NAME tools.module_table_one_level
         COMMAND bash ${CMAKE_SOURCE_DIR}/tools/module_table.sh --levels 7 --jobs 1
                 --build $<TARGET_FILE_DIR:rimrider>)
set_tests_properties(tools.module_table_one_level PROPERTIES TIMEOUT 120
  PASS_REGULAR_EXPRESSION "\\| level \\| B limit \\| Classic \\| GutterWhale \\| EnergyLaser \\| Baseball \\(tap 0.6 s\\) \\| Flurry \\| Juggle \\| Reload \\(tap 0.6 s\\) \\|\n\\|---\\|[^\n]*\n\\| 7 \\| [0-9]+ \\|${_module_cells}\n.*Idle and mashing players that did not lose:"
  FAIL_REGULAR_EXPRESSION "did not run|failed")
