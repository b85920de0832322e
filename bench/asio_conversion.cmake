# The low-latency sample conversion per driver sample type; memcpy of the same
# driver bytes is the yardstick.
add_executable(asio_conversion_bench asio_conversion_bench.cpp)
target_link_libraries(asio_conversion_bench PRIVATE qa_playback_devices benchmark::benchmark)
