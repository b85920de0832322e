target_sources(VxWaveCore_tests PRIVATE
  FormatNegotiator_test.cpp
  NegotiatorRate_test.cpp
  WaveDestination_test.cpp
  WaveSource_test.cpp
)
