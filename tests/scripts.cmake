# Scenario scripts (tests/scripts/*.txt): each runs the real game headless
# from its input script and checks the report fields it names.
if(TARGET tidewick AND TIDEWICK_UNIT_TESTS)
  add_executable(run_scenario ${CMAKE_CURRENT_SOURCE_DIR}/scripts/RunScenario.cpp)
  target_link_libraries(run_scenario PRIVATE tidewick_test_support)
  add_dependencies(run_scenario tidewick)
  file(GLOB SCENARIO_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.txt)
  foreach(script ${SCENARIO_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME scenario_${name} COMMAND run_scenario ${script})
    set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The scripted-run tests of test_game start the real program too.
if(TARGET test_game AND TARGET tidewick)
  add_dependencies(test_game tidewick)
endif()
