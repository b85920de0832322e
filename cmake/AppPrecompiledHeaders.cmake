# The program's libraries on the UI layer include JUCE's GUI headers through
# the layer's own (150,000 lines a file): libraries of one kind share one
# precompiled header of them.

include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SharedPrecompiledHeaders.cmake)

function(qa_precompile_app_headers dir)
  qa_collect_targets(${dir} "STATIC_LIBRARY;SHARED_LIBRARY;MODULE_LIBRARY;OBJECT_LIBRARY;EXECUTABLE" targets)
  qa_share_precompiled_header("${targets}" $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/AppPch.h> qa_app_pch)
endfunction()
