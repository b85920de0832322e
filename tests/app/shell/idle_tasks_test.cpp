#include "shell/IdleTaskList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

std::string calls;

void TaskA()
{
    calls += 'a';
}
void TaskB()
{
    calls += 'b';
}
void SlowTask()
{
    calls += 's';
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}
void Mark(void* object)
{
    calls += *static_cast<const char*>(object);
}

struct Window : IdleTaskWindow {
    void OnIdleTask() override { calls += 'w'; }
};

class IdleTasks : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    IdleTaskList list;
};

TEST_F(IdleTasks, AnEmptyListGivesTheBaseResult)
{
    EXPECT_TRUE(list.Run(1, 0, TRUE));
    EXPECT_FALSE(list.Run(1, 0, FALSE));
    EXPECT_FALSE(list.RemoveFunction(TaskA));
    EXPECT_EQ(list.Count(), 0);
}

// Only the first call has a budget: a quick task may still be timed at 1 ms
// when it straddles a clock tick.
TEST_F(IdleTasks, TheBudgetSharesTurnsRoundRobin)
{
    Window window;
    char c = 'c';
    list.AddFunction(SlowTask);
    list.AddWindow(&window);
    list.AddCallback(Mark, &c);

    EXPECT_TRUE(list.Run(1, 0, FALSE)); // the slow task used the budget up
    EXPECT_EQ(calls, "s");
    EXPECT_TRUE(list.Run(0, 1, FALSE)); // the next call goes on after it
    EXPECT_EQ(calls, "swc");
    EXPECT_FALSE(list.Run(0, 2, FALSE)); // each ran once this cycle: nothing left
    EXPECT_TRUE(list.Run(0, 3, TRUE));
    EXPECT_EQ(calls, "swc");

    EXPECT_TRUE(list.Run(0, 0, FALSE)); // a new cycle runs them all again, from where the turn is
    EXPECT_EQ(calls, "swcwcs");
}

TEST_F(IdleTasks, TasksAreRemovedByKindTargetAndObject)
{
    char x = 'x';
    char y = 'y';
    list.AddCallback(Mark, &x);
    list.AddCallback(Mark, &y);
    list.AddFunction(TaskA);
    EXPECT_FALSE(list.RemoveCallback(Mark, &calls));
    EXPECT_FALSE(list.RemoveFunction(TaskB));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.RemoveCallback(Mark, &x));
    list.Run(0, 0, FALSE);
    EXPECT_EQ(calls, "ya");
}

IdleTaskList* current = nullptr;

void RemovesItself()
{
    calls += 'r';
    current->RemoveFunction(RemovesItself);
}

void AddsAnother()
{
    calls += 'n';
    current->RemoveFunction(AddsAnother);
    current->AddFunction(TaskB);
}

TEST_F(IdleTasks, ATaskMayRemoveItselfWithoutCostingItsSuccessorATurn)
{
    current = &list;
    list.AddFunction(TaskA);
    list.AddFunction(RemovesItself);
    list.AddFunction(TaskB);
    EXPECT_TRUE(list.Run(0, 0, FALSE));
    EXPECT_EQ(calls, "arb");
    EXPECT_FALSE(list.Run(0, 1, FALSE));
    EXPECT_EQ(list.Count(), 2);
    current = nullptr;
}

TEST_F(IdleTasks, ATaskAddedDuringACallRunsInTheSameCycle)
{
    current = &list;
    list.AddFunction(TaskA);
    list.AddFunction(AddsAnother);
    EXPECT_TRUE(list.Run(0, 0, FALSE));
    EXPECT_EQ(calls, "anb");
    EXPECT_FALSE(list.Run(0, 1, FALSE));
    current = nullptr;
}

} // namespace
