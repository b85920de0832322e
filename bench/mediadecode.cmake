# The media decoder against FFmpeg's own AAC decoder (the one its M4A path
# runs) and FAAD2 alone on the same files; neither yardstick is linked into a deliverable.
pkg_check_modules(MEDIADECODE_BENCH_AV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
add_executable(mediadecode_bench mediadecode_bench.cpp)
target_include_directories(mediadecode_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common ${FAAD2_INCLUDE_DIR})
target_link_libraries(mediadecode_bench PRIVATE MediaDecode ${FAAD2_LIBRARY} PkgConfig::MEDIADECODE_BENCH_AV
                      benchmark::benchmark)
