target_sources(qa_shell_ui PRIVATE
)
