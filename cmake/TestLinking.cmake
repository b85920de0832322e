# Test programs link as fixed-address executables: a position-independent one
# carries a relocation for every address in its data (a million in the larger
# programs, mostly the sanitizers' tables), which the loader applies at every
# start, and every test starts one.

function(qa_link_tests_at_fixed_addresses dir)
  qa_collect_targets(${dir} EXECUTABLE binaries)
  foreach(t IN LISTS binaries)
    target_link_options(${t} PRIVATE -no-pie)
  endforeach()
endfunction()
