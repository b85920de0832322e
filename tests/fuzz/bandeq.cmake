# The band EQ and filter plug-ins' chunk and default-bank readers, driven
# through the scripted host.
qa_fuzz_target(fuzz_bandeq_chunks fuzz_bandeq_chunks.cpp)
target_link_libraries(fuzz_bandeq_chunks PRIVATE two_viva_da_effect graph_eq_effect vx_multi_viva_da_effect
                      filter_effect vst2_test_host)
