# The band EQ plug-ins' processing cost per block beside another maker's
# equalisers from Debian's packages, each loaded through the same test host.
add_executable(bandeq_bench bandeq_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(bandeq_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host ${CMAKE_SOURCE_DIR}/tests/plugins/bandeq)
target_compile_definitions(bandeq_bench PRIVATE QA_TWO_VIVA_DA_MODULE="$<TARGET_FILE:TwoVivaDA>"
                           QA_GRAPH_EQ_MODULE="$<TARGET_FILE:GraphEQ>" QA_SIX_BAND_MODULE="$<TARGET_FILE:VxMultiVivaDA>")
add_dependencies(bandeq_bench TwoVivaDA GraphEQ VxMultiVivaDA)
target_link_libraries(bandeq_bench PRIVATE vst2 benchmark::benchmark ${CMAKE_DL_LIBS})
