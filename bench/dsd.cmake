# DSD conversions of the codec library; FFmpeg (run as a program, its
# start-up taken off) is the yardstick of the DSD to PCM direction.
add_executable(dsd_bench dsd_bench.cpp)
target_include_directories(dsd_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common ${CMAKE_SOURCE_DIR}/dsd/src)
target_link_libraries(dsd_bench PRIVATE VxDSD benchmark::benchmark)
