target_sources(VxWaveCore_tests PRIVATE
  TransportStateTests.cpp
  MeterRingTests.cpp
)
