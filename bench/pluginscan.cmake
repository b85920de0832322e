# A cold scan of fifty plug-in files, each questioned by the probe, against a
# warm start that takes them all from the list caches.
add_executable(pluginscan_bench pluginscan_bench.cpp)
target_compile_definitions(pluginscan_bench PRIVATE QA_GAIN_MODULE="$<TARGET_FILE:bench_gain_plugin>"
                                                    QA_PROBE_PROGRAM="$<TARGET_FILE:PlugProbe>")
add_dependencies(pluginscan_bench bench_gain_plugin PlugProbe)
target_link_libraries(pluginscan_bench PRIVATE qa_pluginhost qa_resources benchmark::benchmark)
