// Whether an edit changes the track while the automation player's worker is
// inside a block (its lock held on another thread): an edit of the track the
// player plays must wait for the block to end.
#pragma once

#include "document/AutomationPlayer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// The points of both lanes, as positions and values.
inline std::vector<double> TrackSnapshot(CAutomationTrack& track)
{
    std::vector<double> out;
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        out.push_back(-1);
        for (int i = 0; i < track.GetPointCount(lane); ++i) {
            AutomationData p;
            track.GetPoint(lane, i, &p);
            out.push_back(static_cast<double>(p.position));
            out.push_back(p.value);
        }
    }
    return out;
}

// Runs the edit on its own thread while a block holds the player's lock for
// 300 ms; true when the track changed before the block ended.
inline bool EditLandsDuringAPlayerBlock(CAutomationTrack& track, const std::function<void()>& edit)
{
    const std::vector<double> before = TrackSnapshot(track);
    std::atomic<bool> holding{false}, release{false};
    std::vector<double> during;
    std::thread block([&] {
        CQVTAutoLock hold(GetAutomationPlayer().GetLock());
        holding = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!holding)
        std::this_thread::yield();
    std::thread editor(edit);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    during = TrackSnapshot(track);
    release = true;
    block.join();
    editor.join();
    return during != before;
}
