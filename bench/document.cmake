# Edits of a ten-hour document.
add_executable(document_bench document_bench.cpp)
target_link_libraries(document_bench PRIVATE qa_document benchmark::benchmark)
