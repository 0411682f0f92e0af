# The score server's abuse script in its short form: every attack, lightly and
# briefly, against the real server (the full run measures: see its header).
find_package(Python3 COMPONENTS Interpreter)
if(TARGET tidewick-scores AND Python3_Interpreter_FOUND AND TIDEWICK_UNIT_TESTS)
  add_test(NAME score_server_abuse
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/abuse/score_server_abuse.py
            $<TARGET_FILE:tidewick-scores> --quick)
  set_tests_properties(score_server_abuse PROPERTIES TIMEOUT 120)
endif()
