# Standard controls added after the first set: the scroll bar, the up-down
# the report-view list and the tree view.
target_sources(winui_tests PRIVATE listview_test.cpp scrollbar_test.cpp treeview_test.cpp updown_test.cpp)
winui_add_resources(winui_tests data/controls.rc)
