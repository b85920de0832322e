# Test binaries are many small files over the same heavy headers (GoogleTest,
# and the UI layer's JUCE headers where a binary links it): binaries of one
# kind share one precompiled header of them.

include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SharedPrecompiledHeaders.cmake)

function(qa_precompile_test_headers dir)
  qa_collect_targets(${dir} EXECUTABLE binaries)
  qa_share_precompiled_header("${binaries}" ${PROJECT_SOURCE_DIR}/tests/common/TestPch.h qa_test_pch)
endfunction()
