# Low-latency playback on a JACK dummy server beside a null client, while the memory cache loads a long file.
find_package(PkgConfig REQUIRED)
pkg_check_modules(JACK_BENCH REQUIRED IMPORTED_TARGET jack)
add_executable(realtime_bench realtime_bench.cpp)
target_link_libraries(realtime_bench PRIVATE qa_playback qa_playback_devices qa_resources PkgConfig::JACK_BENCH)
