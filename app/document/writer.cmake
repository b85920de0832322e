target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/SamplePairBits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SampleFileBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SampleFrames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/OutputWaveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WorkFileNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SegmentCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FadeGain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentWriterChunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FrameRender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RangeExport.cpp
)
