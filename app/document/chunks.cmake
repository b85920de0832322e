target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/ChunkText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ViewStateChunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/MarkerChunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/InfoListChunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AcidInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentChunks.cpp
)
