target_sources(VxWaveCore_tests PRIVATE
  AsioConversion_test.cpp
  BitConvertor_test.cpp
  BitSizeAndChannels_test.cpp
  Dither_test.cpp
  FaderPan_test.cpp
  FormatRecord_test.cpp
  Locks_test.cpp
  MixerVU_test.cpp
  SampleMixCopy_test.cpp
)
