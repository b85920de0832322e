target_sources(VxWaveCore_tests PRIVATE
  FFTEngine_test.cpp
  SmoothPitchShift_test.cpp
)
