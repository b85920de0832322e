target_sources(qa_shell_ui_tests PRIVATE
  progress_test.cpp
  splash_about_test.cpp
  dialog_bases_test.cpp
  file_dialogs_test.cpp
  wave_port_setting_test.cpp
  marker_edit_dialog_test.cpp
  format_dialogs_test.cpp
)
