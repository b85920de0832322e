# The program's libraries on the UI layer include JUCE's GUI headers through
# the layer's own (150,000 lines a file): each library parses them once, in
# a precompiled header.

function(qa_collect_compiled_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qa_collect_compiled_targets(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qa_precompile_app_headers dir)
  qa_collect_compiled_targets(${dir} targets)
  foreach(t IN LISTS targets)
    target_precompile_headers(${t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/AppPch.h>)
  endforeach()
endfunction()
