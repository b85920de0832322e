target_sources(qa_playback PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/PlayRangeLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DocumentSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SongSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/StreamSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveOperation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/OperationSources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/OperationPipeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/OperationTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveOutStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveInStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RecordingInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PluginHostStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/LibraryFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/GraphEQ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RateScaler.cpp
)
