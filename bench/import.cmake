# Imports of MP3, FLAC and Ogg files to work files against the Debian
# decoding libraries alone on the same files.
pkg_check_modules(IMPORT_BENCH_LIBS REQUIRED IMPORTED_TARGET libmpg123 flac vorbisfile)
add_executable(import_bench import_bench.cpp)
target_include_directories(import_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
target_link_libraries(import_bench PRIVATE qa_document PkgConfig::IMPORT_BENCH_LIBS benchmark::benchmark)
