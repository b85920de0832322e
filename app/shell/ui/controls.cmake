# The numeric, spin and tab edits and the skinned controls the bars and
# panels are made of.
target_sources(qa_shell_ui PRIVATE
  src/controls/BitmapButtons.cpp
  src/controls/BitmapKnob.cpp
  src/controls/BitmapKnobKeys.cpp
  src/controls/BitmapSlider.cpp
  src/controls/BitmapSlider2.cpp
  src/controls/BitmapSwitches.cpp
  src/controls/DrawnKnob.cpp
  src/controls/DrawnSliderSwitch.cpp
  src/controls/FormatEdits.cpp
  src/controls/KeyboardChain.cpp
  src/controls/BitmapSlider2Keys.cpp
  src/controls/IntegerEdits.cpp
  src/controls/MultiImageFormatStatic.cpp
  src/controls/NumericTyping.cpp
  src/controls/QvtTabCtrl.cpp
  src/controls/QvtToolTip.cpp
  src/controls/PopupTextWnd.cpp
  src/controls/PopupTreeWnd.cpp
  src/controls/SkinControlTip.cpp
  src/controls/SpinTabEdits.cpp
  src/controls/StaticLink.cpp
  src/controls/ZoomSlider.cpp
  src/controls/FloatEditWnd.cpp
)
