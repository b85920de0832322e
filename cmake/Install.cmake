# The install: the program folder as built, under <prefix>/lib/quorlenace,
# with run paths relative to it so that it runs with the build tree gone; a
# launcher in bin, a desktop entry and its icon, and our 64-bit plug-ins
# where other hosts look for VST 2 modules. The install writes its own
# manifest into the folder, which scripts/uninstall reads.

set(QA_INSTALL_FOLDER lib/quorlenace)

# Every deliverable goes to the folder it lies in in the build.
get_target_property(qa_delivered deliverables MANUALLY_ADDED_DEPENDENCIES)
foreach(target IN LISTS qa_delivered)
  get_target_property(dir ${target} LIBRARY_OUTPUT_DIRECTORY)
  file(RELATIVE_PATH sub ${QA_PROGRAM_DIR} ${dir})
  if(sub)
    # A plug-in may link the libraries of the program folder above it.
    set(rpath "$ORIGIN:$ORIGIN/..")
    set(dest ${QA_INSTALL_FOLDER}/${sub})
  else()
    set(rpath "$ORIGIN")
    set(dest ${QA_INSTALL_FOLDER})
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
  install(TARGETS ${target} RUNTIME DESTINATION ${dest} LIBRARY DESTINATION ${dest})
endforeach()

# The data files beside them: the default shortcut keys, the plug-ins'
# impulses and factory banks.
install(FILES ${QA_PROGRAM_DIR}/qrl8Acedef.acc ${QA_PROGRAM_DIR}/qrl8Ace.acc DESTINATION ${QA_INSTALL_FOLDER})
foreach(sub VSTPlugins VSTPlugins32)
  install(DIRECTORY ${QA_PROGRAM_DIR}/${sub}/ DESTINATION ${QA_INSTALL_FOLDER}/${sub}
          PATTERN "*.so" EXCLUDE)
endforeach()

# The icon (scripts/make-icon.py draws it), with pictures for desktops that draw no SVG.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/install/quorlenace.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 48 128)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/install/quorlenace-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorlenace.png)
endforeach()

# The launcher, the desktop entry (which names the installed launcher, so it
# starts wherever bin lies on the PATH or not) and the other hosts' plug-in
# folder are made at install time, when the prefix is known.
install(CODE "set(QA_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/install/quorlenace.desktop.in\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install/InstallLinks.cmake)
