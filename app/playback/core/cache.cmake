target_sources(qa_playback_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/AudioFileMemoryCache.cpp
)
# "Settings"/"WaveOnMemory" comes from the settings store.
target_link_libraries(qa_playback_core PUBLIC qa_shell_core)
