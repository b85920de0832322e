# Saving a twenty-minute edited document with the save dialog served, beside
# sox cutting the same second and a plain read/write copy of the same bytes.
add_executable(save_bench save_bench.cpp)
target_link_libraries(save_bench PRIVATE qa_editor_window qa_resources benchmark::benchmark)
