# The de-clicker and de-buzzer over an hour of stereo audio on one core.
add_executable(declick_debuzz_bench declick_debuzz_bench.cpp)
target_link_libraries(declick_debuzz_bench PRIVATE qa_builtin_restoration benchmark::benchmark)
