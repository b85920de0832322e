target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakFileReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakFileBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakBuildThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PeakRecordTap.cpp
)
target_include_directories(qa_document PRIVATE ${PROJECT_SOURCE_DIR}/app/resources/include)
