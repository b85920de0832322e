target_sources(VxWaveCore_tests PRIVATE
  AiffAuReadTests.cpp
  AiffAuWriteTests.cpp
  MultiFormatWriterTests.cpp
  AiffAuPeerTests.cpp
)
