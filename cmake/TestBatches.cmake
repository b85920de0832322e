# Registers a GoogleTest program's tests with CTest in batches: a batch is one
# run of the program over up to QA_TEST_BATCH tests of one suite. A sanitizer
# build spends about a second starting each process, which one run per test
# paid thousands of times over.
#
#   qa_discover_tests(target [TEST_FILTER filter] [DISCOVERY_TIMEOUT seconds]
#                     [PROPERTIES name value ...])
#
# The tests are listed when the program is built; the properties go to every
# batch, a TIMEOUT given for one test growing with the batch's length.

set(QA_TEST_BATCH 8 CACHE STRING "Most tests of one suite that one CTest entry runs in one process")
set(QA_TEST_BATCHES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestBatchesList.cmake)

function(qa_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_FILTER;DISCOVERY_TIMEOUT" "PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qa_discover_tests(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  set(timeout 0)
  set(props "")
  list(LENGTH arg_PROPERTIES count)
  math(EXPR last "${count} - 1")
  if(count GREATER 0)
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET arg_PROPERTIES ${i} name)
      list(GET arg_PROPERTIES ${j} value)
      if(name STREQUAL "TIMEOUT")
        set(timeout ${value})
      else()
        string(APPEND props " ${name} [==[${value}]==]")
      endif()
    endforeach()
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${list_file}
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -D "TEST_FILTER=${arg_TEST_FILTER}"
      -D "TEST_BATCH=${QA_TEST_BATCH}"
      -D "TEST_TIMEOUT=${timeout}"
      -D "TEST_DISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
      -D "LIST_FILE=${list_file}"
      -P ${QA_TEST_BATCHES_SCRIPT}
    VERBATIM)
  set(body "if(EXISTS [==[${list_file}]==])\n  include([==[${list_file}]==])\n")
  if(NOT props STREQUAL "")
    string(APPEND body "  set_tests_properties(\${qa_batches} PROPERTIES${props})\n")
  endif()
  string(APPEND body "else()\n  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\nendif()\n")
  file(WRITE ${include_file} "${body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
