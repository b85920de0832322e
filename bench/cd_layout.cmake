# Reading a 40 MB CD layout file against one plain pass over its lines.
add_executable(cd_layout_bench cd_layout_bench.cpp)
target_include_directories(cd_layout_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
target_link_libraries(cd_layout_bench PRIVATE qa_cd_model benchmark::benchmark)
