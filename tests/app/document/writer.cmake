target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SampleFileBufferTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkFileNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentWriterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangeExportTest.cpp
)
