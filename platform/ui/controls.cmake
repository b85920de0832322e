# Standard controls added after the first set: the scroll bar, the up-down
# and the report-view list.
target_sources(winui PRIVATE
  src/controls/arrow_button.cpp
  src/controls/listview_calls.cpp
  src/controls/listview_class.cpp
  src/controls/scrollbar_calls.cpp
  src/controls/scrollbar_class.cpp
  src/controls/updown_calls.cpp
  src/controls/updown_class.cpp
  src/controls/updown_text.cpp
)
