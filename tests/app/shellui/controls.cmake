# The numeric edits and the other controls the bars are made of.
target_sources(qa_shell_ui_tests PRIVATE
  numeric_edits_test.cpp
)
