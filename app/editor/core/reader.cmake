target_sources(qa_editor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentRangeReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ZeroCrossing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TypedRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FileReplaceGuard.cpp
)
