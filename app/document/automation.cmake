target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/AutomationTrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AutomationCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AutomationClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AutomationPlayer.cpp
)
