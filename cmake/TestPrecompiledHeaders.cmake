# Test binaries are many small files over the same heavy headers (GoogleTest,
# and the UI layer's JUCE headers where a binary links it): each binary parses
# them once, in a precompiled header.

include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)

function(qa_precompile_test_headers dir)
  qa_collect_targets(${dir} EXECUTABLE binaries)
  foreach(t IN LISTS binaries)
    target_precompile_headers(${t} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/TestPch.h)
  endforeach()
endfunction()
