# The numeric edits and the other controls the bars are made of.
target_sources(qa_shell_ui_tests PRIVATE
  beat_set_bar_test.cpp
  marker_list_bar_test.cpp
  numeric_edits_test.cpp
  performance_wnd_test.cpp
  spin_tab_edits_test.cpp
  undo_history_bar_test.cpp
)
