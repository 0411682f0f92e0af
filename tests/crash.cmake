# The real game killed at random moments while it saves its settings: a short
# run here (tests/crash/kill-while-saving.sh RUN_DIR 200 for a long one).
if(TARGET tidewick AND TIDEWICK_CONTENT)
  add_test(NAME kill_while_saving
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/crash/kill-while-saving.sh ${TIDEWICK_RUN_DIR} 12)
  set_tests_properties(kill_while_saving PROPERTIES TIMEOUT 300)
endif()
