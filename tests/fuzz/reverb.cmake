# The reverb plug-ins' readers: the impulse data file, impulse WAV sources,
# and each reverb's chunks and default bank through the test host.
qa_fuzz_target(fuzz_ir_data_file fuzz_ir_data_file.cpp)
target_link_libraries(fuzz_ir_data_file PRIVATE impulse_reverb_dsp)
qa_fuzz_target(fuzz_impulse_wav fuzz_impulse_wav.cpp)
target_link_libraries(fuzz_impulse_wav PRIVATE impulse_reverb_dsp)
qa_fuzz_target(fuzz_reverb_chunks fuzz_reverb_chunks.cpp)
target_link_libraries(fuzz_reverb_chunks PRIVATE impulse_reverb_effect reverb_effect reverbb_effect vst2_test_host)
