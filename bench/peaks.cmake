# Peak levels of a one-hour WAV against a plain read of it.
add_executable(peaks_bench peaks_bench.cpp
  ${PROJECT_SOURCE_DIR}/app/document/src/PeakFormat.cpp
  ${PROJECT_SOURCE_DIR}/app/document/src/PeakFileBuilder.cpp)
target_include_directories(peaks_bench PRIVATE ${PROJECT_SOURCE_DIR}/app/document/include)
target_link_libraries(peaks_bench PRIVATE VxWaveCore benchmark::benchmark)
