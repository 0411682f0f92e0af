# The real program under a virtual X server.
option(TIDEWICK_SMOKE "Run the Xvfb smoke test" ON)
find_program(XVFB_PROGRAM Xvfb)
if(TIDEWICK_SMOKE AND XVFB_PROGRAM)
  add_test(NAME smoke_xvfb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/xvfb_smoke.sh $<TARGET_FILE:tidewick> ${CMAKE_BINARY_DIR}/smoke.xwd)
  set_tests_properties(smoke_xvfb PROPERTIES TIMEOUT 60 RUN_SERIAL TRUE)
endif()

# A live session recorded under a virtual X server (driven by xdotool) replays
# to the same report. Skipped when Xvfb or xdotool is missing.
if(TIDEWICK_SMOKE AND XVFB_PROGRAM)
  add_test(NAME record_replay_xvfb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/record_replay.sh $<TARGET_FILE:tidewick>)
  set_tests_properties(record_replay_xvfb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
endif()

# A headless game ends on SIGTERM and SIGINT (no window reads a quit request there).
if(TIDEWICK_SMOKE)
  add_test(NAME headless_signal
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/headless_signal.sh $<TARGET_FILE:tidewick>)
  set_tests_properties(headless_signal PROPERTIES TIMEOUT 60)
endif()

# The program as it ships replays the kept runs to the kept reports.
if(TARGET tidewick AND TIDEWICK_CONTENT)
  add_test(NAME kept_runs_replay
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/kept_runs.sh $<TARGET_FILE:tidewick>
            ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/runs level1-game-over group9-to-the-end)
  set_tests_properties(kept_runs_replay PROPERTIES TIMEOUT 300)
endif()
