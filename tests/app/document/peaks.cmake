target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/peak_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_build_thread_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_recording_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_record_tap_test.cpp
)
