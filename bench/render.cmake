# Offline renders through the audio controller; cp and memcpy are the yardsticks.
add_executable(render_bench render_bench.cpp)
target_link_libraries(render_bench PRIVATE qa_playback benchmark::benchmark)
