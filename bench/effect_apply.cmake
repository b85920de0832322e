# Applying a plug-in to an hour's selection against the offline render of the
# same selection through the same slot, without the splice and undo record.
add_executable(effect_apply_bench effect_apply_bench.cpp)
target_compile_definitions(effect_apply_bench PRIVATE QA_GAIN_MODULE="$<TARGET_FILE:bench_gain_plugin>")
add_dependencies(effect_apply_bench bench_gain_plugin)
target_link_libraries(effect_apply_bench PRIVATE qa_pluginhost_ui qa_resources benchmark::benchmark)
