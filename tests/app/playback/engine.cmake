target_sources(qa_playback_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dsd_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/targets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/full_disk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_latency_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controller_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/end_message_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndMessageReceiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_units_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_test_driver_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_dsd_recording_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fallback_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/song_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/song_recording_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/automation_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_source_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monitoring_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playlist_playback_test.cpp
)
target_link_libraries(qa_playback_tests PRIVATE qa_playback asiotestdriver)
# The outside rate converter module beside the engine library.
add_dependencies(qa_playback_tests VxFormatConv5)
