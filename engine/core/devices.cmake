# Wave device openers and the device tests.
target_sources(VxWaveCore PRIVATE
  src/WaveDeviceOpen.cpp
  src/WaveInAndOut.cpp
  src/WaveOutTest.cpp
  src/WaveInTest.cpp
  src/WaveDuplexTest.cpp
)
