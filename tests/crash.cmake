# The real game killed at random moments while it saves its settings: a short
# run here (tests/crash/kill-while-saving.sh RUN_DIR 200 for a long one).
# A killed process cannot tell the sanitizers anything, so the sanitizer build
# leaves this test to the normal one.
if(TARGET tidewick AND TIDEWICK_CONTENT AND NOT TIDEWICK_SANITIZE)
  add_test(NAME kill_while_saving
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/crash/kill-while-saving.sh ${TIDEWICK_RUN_DIR} 12)
  set_tests_properties(kill_while_saving PROPERTIES TIMEOUT 300)
endif()
