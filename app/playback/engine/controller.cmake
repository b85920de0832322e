target_sources(qa_playback PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/BufferSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FallbackFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/LoadMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SequencerFilterManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WorkDriveSpace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SongRecording.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/OperationStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ControllerStarts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/InputStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaveOperationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FilterParameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AudioFileLoadQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EffectParameterText.cpp
)
