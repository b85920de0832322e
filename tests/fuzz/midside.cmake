# The mid/side equaliser's chunk and default-bank readers, driven through the
# scripted host.
qa_fuzz_target(fuzz_midside_chunks fuzz_midside_chunks.cpp)
target_link_libraries(fuzz_midside_chunks PRIVATE mid_side_effect vst2_test_host)
