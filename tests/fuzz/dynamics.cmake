# The dynamics and colour plug-ins' chunk and default-bank readers, fed
# through the scripted host.
if(TARGET vst2_test_host)
  qa_fuzz_target(fuzz_dyn_chunks fuzz_dyn_chunks.cpp)
  target_link_libraries(fuzz_dyn_chunks PRIVATE multidyn_effect compressorb_effect sibilancecut_effect
                        enhancer_effect bitreducer_effect vst2_test_host)
endif()
