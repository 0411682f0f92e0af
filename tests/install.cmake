# The game installed into a temporary prefix and, in a normal build, packaged
# as a Debian package (built once, in this test).
if(TARGET tidewick AND TIDEWICK_CONTENT)
  if(TIDEWICK_SANITIZE)
    set(INSTALL_TEST_ARGS "")
  else()
    set(INSTALL_TEST_ARGS --deb)
  endif()
  add_test(NAME install_and_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR} ${INSTALL_TEST_ARGS})
  set_tests_properties(install_and_package PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
