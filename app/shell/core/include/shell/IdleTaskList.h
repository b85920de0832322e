// Work that windows and services do when the UI thread is idle: each task runs
// once per idle cycle, in turn, within a small time budget per call.
// UI thread only.
#pragma once

#include "win32/types.h"

// A window that refreshes itself in idle time (the MDI child base).
class IdleTaskWindow {
public:
    virtual void OnIdleTask() = 0;

protected:
    ~IdleTaskWindow() = default;
};

class IdleTaskList {
public:
    using Function = void (*)();
    using Callback = void (*)(void* object);

    IdleTaskList() = default;
    ~IdleTaskList();
    IdleTaskList(const IdleTaskList&) = delete;
    IdleTaskList& operator=(const IdleTaskList&) = delete;

    // Each appends a task that is pending at once; the same task may be added twice.
    BOOL AddWindow(IdleTaskWindow* window);
    BOOL AddFunction(Function function);
    BOOL AddCallback(Callback callback, void* object);
    // Remove the first matching task; FALSE when there is none. A task may
    // remove itself, or any other, while it runs.
    BOOL RemoveWindow(IdleTaskWindow* window);
    BOOL RemoveFunction(Function function);
    BOOL RemoveCallback(Callback callback, void* object);

    // Idle count 0 starts a cycle and makes every task pending. Runs pending
    // tasks after the one that ran last until their calls took the budget in
    // milliseconds (0: no limit) or every task was visited. TRUE while more
    // idle time is wanted: baseResult, a task ran, or the budget ran out.
    BOOL Run(UINT budgetMs, LONG idleCount, BOOL baseResult);

    int Count() const { return count_; }

private:
    enum class Kind { Window, Function, Callback };
    struct Task {
        Kind kind;
        void* target;
        void* object;
        Task* next;
        bool pending;
    };

    BOOL Append(Kind kind, void* target, void* object);
    BOOL Remove(Kind kind, void* target, void* object);
    static void Call(const Task& task);

    Task* head_ = nullptr;
    // The task whose turn was last; the next turn goes to its successor. Null
    // means the next turn is the head's.
    Task* cursor_ = nullptr;
    Task* running_ = nullptr;
    bool runningRemoved_ = false;
    int count_ = 0;
};
