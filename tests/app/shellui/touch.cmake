# Touch input: the recogniser, the router on synthetic contacts, the probe
# and the touch values.
target_sources(qa_shell_ui_tests PRIVATE
  touch_input_test.cpp
)
