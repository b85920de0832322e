target_sources(qa_shell_ui_tests PRIVATE
  options_colour_test.cpp
  folder_chooser_test.cpp
  options_folder_test.cpp
  options_general_test.cpp
  options_sheet_test.cpp
  options_small_dialogs_test.cpp
)
