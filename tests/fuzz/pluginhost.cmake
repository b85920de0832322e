# The plug-in host's readers: state blocks, bank and program files, and the
# two list caches.
foreach(name fuzz_state_block fuzz_bank_program fuzz_plugin_lists)
  qa_fuzz_target(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE qa_pluginhost)
endforeach()
