target_sources(qa_shell_ui_tests PRIVATE
  frame_idle_test.cpp
  main_frame_test.cpp
  mdi_child_test.cpp
  frame_commands_test.cpp
  open_file_test.cpp
  path_parts_test.cpp
  solid_dock_bar_test.cpp
)
