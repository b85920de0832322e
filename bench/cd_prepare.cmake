# Preparing a 74-minute CD of MP3 tracks (decoding, fades and cross-fades,
# the level maximiser) against lame decoding the same files one after the other.
find_program(QA_LAME_BENCH lame REQUIRED)
add_executable(cd_prepare_bench cd_prepare_bench.cpp)
target_include_directories(cd_prepare_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
target_compile_definitions(cd_prepare_bench PRIVATE QA_LAME="${QA_LAME_BENCH}")
target_link_libraries(cd_prepare_bench PRIVATE qa_cd_prepare benchmark::benchmark)
