# One block through a VST 3 plug-in by the host's dispatcher beside the
# plug-in's own process call on the same component; the SDK test plug-in is
# built here in its bundle.
if(NOT TARGET QaGain3)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/app/pluginhost/vst3/plugin ${CMAKE_CURRENT_BINARY_DIR}/vst3plugin)
endif()
add_executable(vst3_bench vst3_bench.cpp)
target_compile_definitions(vst3_bench PRIVATE QA_GAIN3_BUNDLE="${QA_GAIN3_BUNDLE}")
add_dependencies(vst3_bench QaGain3)
target_link_libraries(vst3_bench PRIVATE qa_vst3host benchmark::benchmark)
