# The high/low-pass filter's processing cost per block beside another maker's
# parametric equaliser with one low-pass filter, both through the same test host.
add_executable(filter_bench filter_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(filter_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host
                           ${CMAKE_SOURCE_DIR}/tests/plugins/bandeq)
target_compile_definitions(filter_bench PRIVATE QA_FILTER_MODULE="$<TARGET_FILE:Filter>")
add_dependencies(filter_bench Filter)
target_link_libraries(filter_bench PRIVATE vst2 benchmark::benchmark ${CMAKE_DL_LIBS})
