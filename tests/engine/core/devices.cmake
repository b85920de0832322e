target_sources(VxWaveCore_tests PRIVATE
  WaveDeviceOpenTests.cpp
  WaveDeviceTimingTests.cpp
)
