# Run by ctest before it tests: lists a test program's suites and adds one test per suite.
# Expects ostrel_program, ostrel_environment and ostrel_alone (the suites that run alone). Listing
# a sanitized program's tests on a busy machine takes longer than gtest's own 5 s.
if(NOT EXISTS "${ostrel_program}")
  add_test("${ostrel_program}_NOT_BUILT" "${ostrel_program}_NOT_BUILT")
  set_tests_properties("${ostrel_program}_NOT_BUILT" PROPERTIES TIMEOUT 60)
  return()
endif()
execute_process(COMMAND "${ostrel_program}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${ostrel_program} failed (${result}):\n${listing}${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line names it with a dot; its tests follow indented.
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${suite}" "${ostrel_program}" "--gtest_filter=${suite}.*")
    # A suite that waits for what never comes fails by name instead of holding the run.
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${ostrel_environment}" TIMEOUT 600)
    # The suites that draw every screen run longest: started first, they do not end the run alone.
    if(suite MATCHES "Screens|Screenshots")
      set_tests_properties("${suite}" PROPERTIES COST 100 TIMEOUT 1800)
    endif()
    list(FIND ostrel_alone "${suite}" alone)
    if(alone GREATER -1)
      set_tests_properties("${suite}" PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endforeach()
