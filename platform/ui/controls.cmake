# Standard controls added after the first set: the scroll bar, the up-down
# the list view and the tree view.
target_sources(winui PRIVATE
  src/controls/arrow_button.cpp
  src/controls/listview_calls.cpp
  src/controls/listview_class.cpp
  src/controls/owned_scroll_bar.cpp
  src/controls/listview_layout.cpp
  src/controls/scrollbar_calls.cpp
  src/controls/treeview_calls.cpp
  src/controls/treeview_class.cpp
  src/controls/treeview_labels.cpp
  src/controls/scrollbar_class.cpp
  src/controls/updown_calls.cpp
  src/controls/updown_class.cpp
  src/controls/updown_text.cpp
)
