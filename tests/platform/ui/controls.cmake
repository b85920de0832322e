# Standard controls added after the first set: the scroll bar, the up-down
# and the report-view list.
target_sources(winui_tests PRIVATE listview_test.cpp scrollbar_test.cpp updown_test.cpp)
winui_add_resources(winui_tests data/controls.rc)
