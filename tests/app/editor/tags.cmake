target_sources(qa_editor_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/time_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beat_grid_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tag_utilities_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tag_carry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tag_snapshot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chapter_list_test.cpp
)
