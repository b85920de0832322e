# The VST 3 host's readers: the state chunk and preset files.
foreach(name fuzz_vst3_state_chunk fuzz_vst3_preset)
  qa_fuzz_target(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE qa_vst3host)
endforeach()
