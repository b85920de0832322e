target_sources(qa_playback PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/LevelCurves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/LevelMatrix.cpp
)
