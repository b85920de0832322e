# The controller on the JACK driver: each test starts a private JACK server,
# so they run one at a time (see tests/platform/asio).
add_executable(qa_playback_jack_tests ${PROJECT_SOURCE_DIR}/tests/common/AppTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asio_jack_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndMessageReceiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonitorStateReceiver.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JACK REQUIRED IMPORTED_TARGET jack)
target_include_directories(qa_playback_jack_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/common
                                                         ${PROJECT_SOURCE_DIR}/tests/platform/asio)
target_link_libraries(qa_playback_jack_tests PRIVATE qa_playback qa_playback_devices qa_resources PkgConfig::JACK
                                                     GTest::gtest)
add_dependencies(qa_playback_jack_tests VxFormatConv5)
# They compare every sample the server played, so they run alone: under the
# load of the other tests the dummy server drops blocks.
qa_discover_tests(qa_playback_jack_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS jack RESOURCE_LOCK jackd RUN_SERIAL TRUE TIMEOUT 60)
