# The wave editor's document side: opening a file and the editing commands.
add_executable(editor_bench editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE qa_editor_model benchmark::benchmark)
