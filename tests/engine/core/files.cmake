target_sources(VxWaveCore_tests PRIVATE
  ChunkFileIoTests.cpp
  ChunkDescendTests.cpp
  ChunkAscendCreateTests.cpp
  ChunkLargeFileTests.cpp
  WaveListInfoTests.cpp
  WaveExtraInfoTests.cpp
  FreeSpaceGuardTests.cpp
  WaveFileKindTests.cpp
  DeviceFormatTests.cpp
  WaveOpenTests.cpp
  WaveCreateTests.cpp
  WaveCloseTests.cpp
  WaveRawReadTests.cpp
  WaveLargeFileTests.cpp
  WavePeerTests.cpp
)
