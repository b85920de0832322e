# Standard controls added after the first set: the scroll bar.
target_sources(winui PRIVATE
  src/controls/arrow_button.cpp
  src/controls/scrollbar_calls.cpp
  src/controls/scrollbar_class.cpp
)
