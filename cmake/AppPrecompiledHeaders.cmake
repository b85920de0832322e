# The program's libraries on the UI layer include JUCE's GUI headers through
# the layer's own (150,000 lines a file): each library parses them once, in
# a precompiled header.

include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)

function(qa_precompile_app_headers dir)
  qa_collect_targets(${dir} "STATIC_LIBRARY;SHARED_LIBRARY;MODULE_LIBRARY;OBJECT_LIBRARY;EXECUTABLE" targets)
  foreach(t IN LISTS targets)
    target_precompile_headers(${t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/AppPch.h>)
  endforeach()
endfunction()
