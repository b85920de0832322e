# Touch input: the recogniser, the router on synthetic contacts, the probe
# the touch values and their page in the options sheet.
target_sources(qa_shell_ui_tests PRIVATE
  touch_input_test.cpp
  touch_setting_page_test.cpp
)
