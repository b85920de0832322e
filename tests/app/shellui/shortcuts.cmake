target_sources(qa_shell_ui_tests PRIVATE
  shortcut_tables_test.cpp
  shortcut_file_test.cpp
  shortcut_accelerators_test.cpp
  transport_keys_test.cpp
)
