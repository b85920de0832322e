# The dynamics plug-ins against peers of other makers, every module loaded
# through the scripted test host in the same run.
add_executable(dynamics_bench dynamics_bench.cpp ${CMAKE_SOURCE_DIR}/tests/plugins/host/TestHost.cpp)
target_include_directories(dynamics_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/host)
target_compile_definitions(dynamics_bench PRIVATE QA_MULTIDYN_MODULE="$<TARGET_FILE:MultiDyn>"
                           QA_COMPRESSORB_MODULE="$<TARGET_FILE:CompressorB>" QA_BITREDUCER_MODULE="$<TARGET_FILE:BitReducer>")
add_dependencies(dynamics_bench MultiDyn CompressorB BitReducer)
target_link_libraries(dynamics_bench PRIVATE vst2 benchmark::benchmark ${CMAKE_DL_LIBS})
