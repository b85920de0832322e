target_sources(VxWaveCore PRIVATE
  src/AiffAuOpen.cpp
  src/AiffRead.cpp
  src/AiffWrite.cpp
  src/Extended80.cpp
  src/G711.cpp
  src/MultiFormatConvert.cpp
  src/MultiFormatCreate.cpp
  src/MultiFormatWrite.cpp
  src/SndRead.cpp
  src/SndWrite.cpp
)
