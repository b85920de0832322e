target_sources(qa_playback_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/memory_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_cache_budget_test.cpp
)
