target_sources(VxWaveCore_tests PRIVATE
  DSDRendererReadTests.cpp
  DsdConversionTests.cpp
  DSFWriterTests.cpp
  Id3v2TagWriteTests.cpp
  FFTEngine_test.cpp
  SmoothPitchShift_test.cpp
)
target_link_libraries(VxWaveCore_tests PRIVATE VxDSD)
