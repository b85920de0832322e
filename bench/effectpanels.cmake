# The scratch-noise filter over an hour of stereo audio, in its mapped work buffers.
add_executable(scratch_filter_bench scratch_filter_bench.cpp)
target_link_libraries(scratch_filter_bench PRIVATE qa_scratch_filter benchmark::benchmark)
