target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/view_state_chunk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marker_chunk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_list_chunk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acid_info_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_chunks_test.cpp
)
