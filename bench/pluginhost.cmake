# The plug-in host's overhead against calling the plug-ins directly, and a
# render of an hour through a rack slot; the framework's gain plug-in is built
# here as its own module.
add_library(bench_gain_plugin MODULE ${CMAKE_SOURCE_DIR}/tests/plugins/framework/shell_test_gain_module.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/plugins/framework/ShellTestGain.cpp)
target_include_directories(bench_gain_plugin PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/framework)
target_link_libraries(bench_gain_plugin PRIVATE plugin_framework)
set_target_properties(bench_gain_plugin PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
add_executable(pluginhost_bench pluginhost_bench.cpp)
target_compile_definitions(pluginhost_bench PRIVATE QA_GAIN_MODULE="$<TARGET_FILE:bench_gain_plugin>")
add_dependencies(pluginhost_bench bench_gain_plugin)
target_link_libraries(pluginhost_bench PRIVATE qa_pluginhost qa_resources benchmark::benchmark ${CMAKE_DL_LIBS})
