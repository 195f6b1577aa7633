# The executable draws: a headless screenshot of the demo scene, and a real window opens under
# a virtual display (xvfb-run: skipped without it, failed under RIMRIDER_REQUIRE_ALL=1) and runs
# the demo scene. (Refused screenshots are in tests/app/command_line_test.cpp.)
add_test(NAME cli.demo_screenshot
         COMMAND rimrider --headless --scene demo --frames 30 --screenshot ${CMAKE_BINARY_DIR}/demo_shot.png)
set_tests_properties(cli.demo_screenshot PROPERTIES PASS_REGULAR_EXPRESSION "wrote screenshot .*demo_shot.png \\(frame 30\\)")
# No display and no login session (no DISPLAY, WAYLAND_DISPLAY or XDG_RUNTIME_DIR): the run goes
# headless and says so in its one line, with no complaint from a display library.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/no_display_data)
add_test(NAME cli.no_display_is_quiet
         COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER $<TARGET_FILE:rimrider>
                 --frames 5 --data-dir ${CMAKE_BINARY_DIR}/no_display_data)
set_tests_properties(cli.no_display_is_quiet PROPERTIES PASS_REGULAR_EXPRESSION "rimrider: no display"
                     FAIL_REGULAR_EXPRESSION "XDG_RUNTIME_DIR|ALSA")

rr_find_test_program(RR_XVFB_RUN xvfb-run xvfb)
add_test(NAME cli.window_opens_under_xvfb
           COMMAND ${RR_XVFB_RUN} -a $<TARGET_FILE:rimrider> --scene demo --frames 60)
  set_tests_properties(cli.window_opens_under_xvfb PROPERTIES PASS_REGULAR_EXPRESSION "window 1280x720.*ran 60 frames"
                       TIMEOUT 60)
  # A window fight that plays sound on a machine without a sound card or login session says
  # nothing of it: no page of ALSA complaints (the fight's first cues come after its intro).
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/quiet_audio_data)
  add_test(NAME cli.window_without_sound_is_quiet
           COMMAND env -u SDL_AUDIODRIVER -u XDG_RUNTIME_DIR ${RR_XVFB_RUN} -a $<TARGET_FILE:rimrider>
                   --level 1 --frames 200 --data-dir ${CMAKE_BINARY_DIR}/quiet_audio_data)
  set_tests_properties(cli.window_without_sound_is_quiet PROPERTIES TIMEOUT 60
                       PASS_REGULAR_EXPRESSION "ran 200 frames" FAIL_REGULAR_EXPRESSION "ALSA|XDG_RUNTIME_DIR|audio")
  # A window runs on real time: --dt is for headless runs, and the game says so.
  add_test(NAME cli.window_ignores_dt COMMAND ${RR_XVFB_RUN} -a $<TARGET_FILE:rimrider> --scene demo --frames 2 --dt 0.1)
  set_tests_properties(cli.window_ignores_dt PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION
    "window 1280x720.*--dt applies to headless runs; the window runs on real time")
  # A window closed before the frame of its screenshot is an error: the run waits for the
  # window line, then asks the game to quit (SIGTERM, which SDL turns into a quit event).
  add_test(NAME cli.window_closed_before_screenshot_fails
           COMMAND ${RR_XVFB_RUN} -a sh -c [=[
             fifo="$3/window_closed.fifo"; rm -f "$fifo"; mkfifo "$fifo"
             "$1" --scene demo --screenshot "$2@100000000" > "$fifo" 2>&1 & pid=$!
             {
               while read -r line; do echo "$line"; case "$line" in *"rimrider: window "*) break ;; esac; done
               kill -TERM "$pid"
               cat
             } < "$fifo"
             wait "$pid"; echo "exit status $?"; rm -f "$fifo"; test -e "$2" || echo "and no file"]=]
             sh $<TARGET_FILE:rimrider> ${CMAKE_BINARY_DIR}/closed_shot.png ${CMAKE_BINARY_DIR})
  set_tests_properties(cli.window_closed_before_screenshot_fails PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION
    "window 1280x720.*no screenshot written: the window was closed after frame [0-9]+, before frame 100000000.*exit status 1.and no file")
  # A player's first launch in a window: the intro, the logo roll, the menu's privacy dialog and
  # consent, then "Play" into the tutorial, all by scripted clicks on a fresh data folder.
  add_test(NAME cli.window_launch_road_to_tutorial
           COMMAND ${RR_XVFB_RUN} -a sh -c [=[rm -rf "$1" && mkdir -p "$1" && "$2" --data-dir "$1" --input "$3" --frames 900]=]
                   sh ${CMAKE_BINARY_DIR}/launch_road_data $<TARGET_FILE:rimrider> ${CMAKE_SOURCE_DIR}/tests/data/launch_road.txt)
  set_tests_properties(cli.window_launch_road_to_tutorial PROPERTIES TIMEOUT 90
                       PASS_REGULAR_EXPRESSION "window 1280x720.*ran 900 frames of scene m_Level_What")
set_tests_properties(cli.window_opens_under_xvfb cli.window_without_sound_is_quiet cli.window_ignores_dt
                     cli.window_closed_before_screenshot_fails cli.window_launch_road_to_tutorial
                     PROPERTIES SKIP_RETURN_CODE ${RR_SKIP_RETURN_CODE})
# Under the sanitizers a real window's GL and D-Bus libraries keep allocations past exit now and
# then (from modules unloaded by then, not from our code): the window runs check memory errors,
# not leaks, there.
if(RIMRIDER_SANITIZE)
  set_tests_properties(cli.window_opens_under_xvfb cli.window_ignores_dt cli.window_closed_before_screenshot_fails
                       cli.window_without_sound_is_quiet cli.window_launch_road_to_tutorial
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# No display: the game says so and runs headless (and still takes its screenshot).
add_test(NAME cli.no_display_falls_back_to_headless
         COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
                 $<TARGET_FILE:rimrider> --scene demo --frames 3 --screenshot ${CMAKE_BINARY_DIR}/fallback_shot.png)
set_tests_properties(cli.no_display_falls_back_to_headless PROPERTIES
                     PASS_REGULAR_EXPRESSION "running headless.*wrote screenshot|wrote screenshot.*running headless")
