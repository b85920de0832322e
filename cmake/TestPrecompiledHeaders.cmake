# Test binaries are many small files over the same heavy headers (GoogleTest,
# and the UI layer's JUCE headers where a binary links it): each binary parses
# them once, in a precompiled header.

function(qa_collect_executables dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qa_collect_executables(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qa_precompile_test_headers dir)
  qa_collect_executables(${dir} binaries)
  foreach(t IN LISTS binaries)
    target_precompile_headers(${t} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/TestPch.h)
  endforeach()
endfunction()
