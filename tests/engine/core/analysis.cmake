target_sources(VxWaveCore_tests PRIVATE
  DSDRendererReadTests.cpp
  FFTEngine_test.cpp
  SmoothPitchShift_test.cpp
)
