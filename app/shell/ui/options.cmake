# Window bases, the options sheet and its pages, the folder chooser, the
# colour settings and the small dialogs.
target_sources(qa_shell_ui PRIVATE
  src/AutoStopDialog.cpp
  src/CdFileNameDialog.cpp
  src/ColourSettings.cpp
  src/FolderSelectDialog.cpp
  src/FolderSettingsPage.cpp
  src/FullConvDlg.cpp
  src/GeneralSettingsPages.cpp
  src/IDPushButton.cpp
  src/NotifyEdit.cpp
  src/OptionsAppAccess.cpp
  src/OptionsMessages.cpp
  src/CdrSettingPage.cpp
  src/OptionsPluginHost.cpp
  src/OptionsSheet.cpp
  src/PlayWnd.cpp
  src/QvtBitmap.cpp
  src/EffectPanelBitmaps.cpp
  src/TabOrderList.cpp
  src/TapDialog.cpp
  src/TimerRecDialog.cpp
  src/TimerRecWait.cpp
)
