# The interface end to end: scripted clicks on the demo scene's button and link reach them.
add_test(NAME cli.demo_interface_clicks
         COMMAND rimrider --headless --scene demo --frames 30 --log /dev/stdout
                 --input ${CMAKE_SOURCE_DIR}/tests/data/demo_clicks.txt)
set_tests_properties(cli.demo_interface_clicks PROPERTIES
                     PASS_REGULAR_EXPRESSION "demo: button pressed 1.*demo: link \"demo\" clicked")
