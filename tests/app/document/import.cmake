target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImportConverterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportMediaConverterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportPcmConverterTest.cpp
)
target_include_directories(qa_document_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/outside/common)
