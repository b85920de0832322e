// Starting a program with an argument vector (no shell) and waiting for our
// own child by its pid, with a time limit.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace ipc {

// The child's pid, or -1 when it could not be started. args[0] is the
// program's own name; workingFolder empty keeps ours.
pid_t StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder);

enum class ChildState { Running, Exited, Gone };
// Reaps the child when it has ended; Gone when it was not ours or was reaped.
ChildState PollChild(pid_t pid, int* status = nullptr);
// Waits up to timeoutMs for the child to end; true when it ended.
bool WaitChild(pid_t pid, int timeoutMs, int* status = nullptr);
// Ends our own child and reaps it.
void KillChild(pid_t pid);

// Called first by a helper program: it ends when the thread that started it
// does, so that a host killed while it waited leaves no helper running.
// False when that parent has already gone.
bool EndWithParent();

} // namespace ipc
