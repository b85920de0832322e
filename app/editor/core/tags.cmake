target_sources(qa_editor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/TimeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/BeatGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DsdTag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TagRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TagUtilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ChapterList.cpp
)
target_sources(qa_editor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/TagCarry.cpp ${CMAKE_CURRENT_LIST_DIR}/src/TagSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TagFileWrite.cpp)
target_link_libraries(qa_editor_core PUBLIC VxMP3 VxOggVorbis VxFLAC MediaDecode VxDSD PodAccess)
