# The probe's published results as the host reads them.
qa_fuzz_target(fuzz_probe_results fuzz_probe_results.cpp)
target_link_libraries(fuzz_probe_results PRIVATE probe_protocol)
