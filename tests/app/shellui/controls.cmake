# The numeric edits and the other controls the bars are made of.
target_sources(qa_shell_ui_tests PRIVATE
  beat_set_bar_test.cpp
  bitmap_buttons_test.cpp
  bitmap_knob_test.cpp
  bitmap_slider_test.cpp
  keyboard_chain_test.cpp
  drawn_controls_test.cpp
  marker_list_bar_test.cpp
  multi_image_static_test.cpp
  numeric_edits_test.cpp
  performance_wnd_test.cpp
  popup_text_wnd_test.cpp
  popup_tree_wnd_test.cpp
  qvt_tab_ctrl_test.cpp
  qvt_tooltip_test.cpp
  spin_tab_edits_test.cpp
  static_link_test.cpp
  undo_history_bar_test.cpp
)
