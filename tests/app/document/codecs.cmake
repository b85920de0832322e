target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodecFixtures.h
  ${CMAKE_CURRENT_LIST_DIR}/codecs_header_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codecs_g72x_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codecs_convert_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codecs_readers_test.cpp
)
target_include_directories(qa_document_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/acm
                                                     ${PROJECT_SOURCE_DIR}/app/resources/include)
