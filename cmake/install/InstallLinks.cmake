# Runs at install time, after the program folder is in place.
set(qa_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(qa_link target link)
  get_filename_component(parent ${qa_root}/${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${qa_root}/${link})
  message(STATUS "Installing: ${qa_root}/${link} -> ${target}")
  file(CREATE_LINK ${target} ${qa_root}/${link} SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_PREFIX}/${link})
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} PARENT_SCOPE)
endfunction()

# The program finds its folder through the link's target.
qa_link(../lib/quorlenace/QuorlenAce bin/quorlenace)
# Our plug-ins under their vendor for other hosts; the folder itself, so that
# the impulses and banks they read beside them are there too.
qa_link(../quorlenace/VSTPlugins lib/vst/Brannox)

set(QA_LAUNCHER ${CMAKE_INSTALL_PREFIX}/bin/quorlenace)
set(desktop share/applications/quorlenace.desktop)
message(STATUS "Installing: ${qa_root}/${desktop}")
configure_file(${QA_DESKTOP_TEMPLATE} ${qa_root}/${desktop} @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_PREFIX}/${desktop})

# Last: the manifest itself, which scripts/uninstall removes last.
set(manifest lib/quorlenace/install-manifest.txt)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_PREFIX}/${manifest})
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" lines)
message(STATUS "Installing: ${qa_root}/${manifest}")
file(WRITE ${qa_root}/${manifest} "${lines}\n")
