target_sources(qa_editor_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_replacement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interrupted_saves_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stale_save_copies_test.cpp
)
