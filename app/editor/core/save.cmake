target_sources(qa_editor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/FileContentsCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FileReplacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/InterruptedSaves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/StaleSaveCopies.cpp
)
