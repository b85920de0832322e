# The eight-band equaliser's chunk and default-bank readers, driven through
# the scripted host.
qa_fuzz_target(fuzz_eight_band_chunks fuzz_eight_band_chunks.cpp)
target_link_libraries(fuzz_eight_band_chunks PRIVATE eight_viva_da_effect vst2_test_host)
