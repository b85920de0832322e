# Standard controls added after the first set: the scroll bar.
target_sources(winui_tests PRIVATE scrollbar_test.cpp)
