# The numeric, spin and tab edits and the skinned controls the bars and
# panels are made of.
target_sources(qa_shell_ui PRIVATE
  src/controls/FormatEdits.cpp
  src/controls/IntegerEdits.cpp
  src/controls/NumericTyping.cpp
  src/controls/SpinTabEdits.cpp
)
