# What the de-noiser and the de-clicker take off generated music with noise,
# beside sox's noisered on the same files (sox is run as a program).
add_executable(restoration_quality_bench restoration_quality_bench.cpp)
target_link_libraries(restoration_quality_bench PRIVATE qa_builtin_restoration_engines PkgConfig::SNDFILE)
