target_sources(qa_playback_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/FileUseRegistry.cpp
)
