# Standard controls added after the first set: the scroll bar and the up-down.
target_sources(winui_tests PRIVATE scrollbar_test.cpp updown_test.cpp)
winui_add_resources(winui_tests data/controls.rc)
