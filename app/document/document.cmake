target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/MarkerImageRef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentStrings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveFileProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveSegment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SegmentList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentRender.cpp
)
target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/EditClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveUndo.cpp
)
