target_sources(qa_shell_ui_tests PRIVATE
  shortcut_dialog_test.cpp
  file_copy_test.cpp
)
