# One block through a 32-bit plug-in in its bridge process against the same
# plug-in's 64-bit build in process: the gain plug-in built for both widths,
# and the six-band equaliser's two builds.
add_library(bench_gain_plugin32 MODULE ${CMAKE_SOURCE_DIR}/tests/plugins/framework/shell_test_gain_module.cpp
                                       ${CMAKE_SOURCE_DIR}/tests/plugins/framework/ShellTestGain.cpp)
target_include_directories(bench_gain_plugin32 PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/framework)
target_link_libraries(bench_gain_plugin32 PRIVATE plugin_framework32)
set_target_properties(bench_gain_plugin32 PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
qa_build_32bit(bench_gain_plugin32)
add_executable(pluginbridge_bench pluginbridge_bench.cpp)
target_compile_definitions(pluginbridge_bench PRIVATE QA_GAIN_MODULE="$<TARGET_FILE:bench_gain_plugin>"
                           QA_GAIN32_MODULE="$<TARGET_FILE:bench_gain_plugin32>"
                           QA_BRIDGE_LIBRARY="$<TARGET_FILE:PlugBridge64>"
                           QA_SIX_BAND_MODULE="$<TARGET_FILE:VxMultiVivaDA>" QA_SIX_BAND32_MODULE="$<TARGET_FILE:VxMultiVivaDA32>")
add_dependencies(pluginbridge_bench bench_gain_plugin bench_gain_plugin32 PlugBridge64 PlugHost32 VxMultiVivaDA
                 VxMultiVivaDA32)
target_link_libraries(pluginbridge_bench PRIVATE vst2 benchmark::benchmark ${CMAKE_DL_LIBS})
