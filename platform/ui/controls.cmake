# Standard controls added after the first set: the scroll bar and the up-down.
target_sources(winui PRIVATE
  src/controls/arrow_button.cpp
  src/controls/scrollbar_calls.cpp
  src/controls/scrollbar_class.cpp
  src/controls/updown_calls.cpp
  src/controls/updown_class.cpp
  src/controls/updown_text.cpp
)
