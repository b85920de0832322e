// A second start of the program hands its file paths to the first instance
// and ends. The first instance is found only by its endpoint, a socket in the
// private runtime folder that it opens while it holds the single-instance
// mutex, and it serves only the user's own processes. Each path travels in
// the 520-byte mapping of that folder, NUL-terminated; per path the sender
// sends the hand-over command and waits until the first instance has
// handled it, holding the mapping locked meanwhile. No answer is awaited
// longer than kHandOverAnswerBoundMs: a first instance that is stopped or
// frozen is given up.
#pragma once

#include "shell/SingleInstance.h"
#include "win32/types.h"

#include <string>
#include <thread>
#include <vector>

inline constexpr char kHandOverMappingName[] = "Brannox Corp. Quor len! Ace FileMappingObjectName";
inline constexpr std::size_t kHandOverMappingSize = 520;
// The command of the WM_COMMAND that the first instance's frame receives per path.
inline constexpr WORD kHandOverCommand = 32778;
inline constexpr int kHandOverAnswerBoundMs = 5000;

enum class HandOverResult {
    NoFirstInstance, // nothing answers at the endpoint: the caller shows message 21111
    PathsDropped,    // the first instance came to the front, but the mapping could not be used
    HandedOver,      // brought to the front and given every path that was not refused
    NotAnswering,    // the first instance took the connection but did not answer in time
};

// The second instance's side. A relative path is made absolute against this
// process's working folder first: the first instance has a working folder of
// its own. A path that is then too long for any open (MAX_PATH bytes or more
// with its NUL) is not handed over but added to refused, when given.
HandOverResult HandOverToFirstInstance(const std::vector<std::string>& paths,
                                       std::vector<std::string>* refused = nullptr);

// What the first instance does on a hand-over; the frame implements it.
class HandOverSink {
public:
    // Restore the main window when minimised and bring it to the front.
    virtual void BringToFront() = 0;
    // WM_COMMAND with this wParam (kHandOverCommand, high word 0): the handler
    // reads the path with ReadHandOverPath before it returns.
    virtual void OnHandOverCommand(WPARAM wParam) = 0;

protected:
    ~HandOverSink() = default;
};

// The first instance's side: serves the endpoint on a thread of its own and
// calls the sink there, one call at a time, while the sender waits.
class HandOverReceiver {
public:
    HandOverReceiver() = default;
    ~HandOverReceiver();
    HandOverReceiver(const HandOverReceiver&) = delete;
    HandOverReceiver& operator=(const HandOverReceiver&) = delete;

    // Only the holder of the single-instance mutex may open the endpoint.
    // False when it does not hold it or the endpoint cannot be opened.
    bool Start(const SingleInstanceMutex& mutex, HandOverSink& sink);
    // Returns when a call of the sink in progress has ended; no call follows.
    void Stop();

private:
    void Serve(HandOverSink& sink);
    void ServeConnection(HandOverSink& sink, int connection);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::string endpointPath_;
    std::thread thread_;
};

// The path in the mapping, or empty when the mapping cannot be read or holds
// no NUL within its 520 bytes.
std::string ReadHandOverPath();
