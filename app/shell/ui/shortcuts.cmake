target_sources(qa_shell_ui PRIVATE
  src/ShortcutTables.cpp
  src/ShortcutFile.cpp
  src/ShortcutAccelerators.cpp
  src/TransportKeys.cpp
)
