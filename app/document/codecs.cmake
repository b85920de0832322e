# Wave header readers, compressed-wave conversion and the G.711/G.721/G.726 decoders.
target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/G711.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/G72xDecoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/CodecMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/CodecMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveHeaderReaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AcmLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveConvertSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ConvertAcmWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ConvertG72xWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/CompressedWaveConversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/G72xWaveReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AcmWaveReader.cpp
)
target_link_libraries(qa_document PUBLIC winacm)
target_include_directories(qa_document PRIVATE ${PROJECT_SOURCE_DIR}/app/resources/include)
