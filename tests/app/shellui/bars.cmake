# Tool bars, status panes, the main menu, the window utilities and the
# splitter base.
target_sources(qa_shell_ui_tests PRIVATE
  bars_fixture.cpp
  main_menu_test.cpp
  scrollbar64_test.cpp
  splitter_wnd_test.cpp
  status_panes_test.cpp
  toolbars_test.cpp
  window_utilities_test.cpp
)
