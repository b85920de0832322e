# The audio open dialog and its file information log.
target_sources(qa_shell_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio_open_dialog_test.cpp
)
