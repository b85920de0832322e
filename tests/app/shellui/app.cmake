target_sources(qa_shell_ui_tests PRIVATE
)
