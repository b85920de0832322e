target_sources(qa_editor_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocumentRangeReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZeroCrossingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typed_range_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_replace_guard_test.cpp
)
target_include_directories(qa_editor_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/document)
