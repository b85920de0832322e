#include "shell/IdleTaskList.h"

#include "win32/timeapi.h"

IdleTaskList::~IdleTaskList()
{
    while (head_) {
        Task* next = head_->next;
        delete head_;
        head_ = next;
    }
}

BOOL IdleTaskList::AddWindow(IdleTaskWindow* window)
{
    return Append(Kind::Window, window, nullptr);
}

BOOL IdleTaskList::AddFunction(Function function)
{
    return Append(Kind::Function, reinterpret_cast<void*>(function), nullptr);
}

BOOL IdleTaskList::AddCallback(Callback callback, void* object)
{
    return Append(Kind::Callback, reinterpret_cast<void*>(callback), object);
}

BOOL IdleTaskList::RemoveWindow(IdleTaskWindow* window)
{
    return Remove(Kind::Window, window, nullptr);
}

BOOL IdleTaskList::RemoveFunction(Function function)
{
    return Remove(Kind::Function, reinterpret_cast<void*>(function), nullptr);
}

BOOL IdleTaskList::RemoveCallback(Callback callback, void* object)
{
    return Remove(Kind::Callback, reinterpret_cast<void*>(callback), object);
}

BOOL IdleTaskList::Append(Kind kind, void* target, void* object)
{
    Task* task = new Task{kind, target, object, nullptr, true};
    if (!head_) {
        head_ = task;
    } else {
        Task* last = head_;
        while (last->next)
            last = last->next;
        last->next = task;
    }
    ++count_;
    return TRUE;
}

BOOL IdleTaskList::Remove(Kind kind, void* target, void* object)
{
    Task* previous = nullptr;
    Task* task = head_;
    while (task && !(task->kind == kind && task->target == target && task->object == object)) {
        previous = task;
        task = task->next;
    }
    if (!task)
        return FALSE;
    (previous ? previous->next : head_) = task->next;
    // Stepping back keeps the successor's turn.
    if (cursor_ == task)
        cursor_ = previous;
    if (running_ == task)
        runningRemoved_ = true;
    --count_;
    delete task;
    return TRUE;
}

void IdleTaskList::Call(const Task& task)
{
    switch (task.kind) {
    case Kind::Window:
        static_cast<IdleTaskWindow*>(task.target)->OnIdleTask();
        break;
    case Kind::Function:
        reinterpret_cast<Function>(task.target)();
        break;
    case Kind::Callback:
        reinterpret_cast<Callback>(task.target)(task.object);
        break;
    }
}

BOOL IdleTaskList::Run(UINT budgetMs, LONG idleCount, BOOL baseResult)
{
    if (idleCount == 0)
        for (Task* task = head_; task; task = task->next)
            task->pending = true;
    if (!head_)
        return baseResult;
    bool ran = false;
    DWORD spent = 0;
    int visited = 0;
    while ((budgetMs == 0 || spent < budgetMs) && visited < count_) {
        cursor_ = cursor_ && cursor_->next ? cursor_->next : head_;
        Task* task = cursor_;
        bool removed = false;
        const DWORD start = timeGetTime();
        if (task->pending) {
            running_ = task;
            runningRemoved_ = false;
            Call(*task);
            running_ = nullptr;
            removed = runningRemoved_;
            if (!removed)
                task->pending = false;
            ran = true;
        }
        spent += timeGetTime() - start;
        // A task that removed itself has left the list: it takes no place among those to visit.
        if (!removed)
            ++visited;
        if (!head_)
            break;
    }
    return baseResult || ran || visited < count_;
}
