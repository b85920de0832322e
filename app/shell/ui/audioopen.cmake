# The audio open dialog: the file dialog with the selected file's details,
# its preview, and the file information log it keeps while it is open; the
# song open dialog with its rendering rate.
target_sources(qa_shell_ui PRIVATE
  src/audioopen/FileInfoLog.cpp
  src/audioopen/AudioOpenDialog.cpp
  src/audioopen/AudioFileProbe.cpp
  src/audioopen/MidiOpenDialog.cpp
)
