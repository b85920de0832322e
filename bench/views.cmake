# Painting a 1600 x 400 waveform pane of a one-hour stereo document from a
# warm peak cache, against a plain copy of an image of the same size.
add_executable(views_bench views_bench.cpp)
target_link_libraries(views_bench PRIVATE qa_editor_views qa_resources benchmark::benchmark)
