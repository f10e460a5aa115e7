#pragma once
// Owns every started routine's coroutine frame and resumes them by their waits.
//
// Invariants: a routine's owner component outlives the routine (the world stops a component's
// routines before it frees the component); a frame is never destroyed while it runs (a routine
// stopped from inside itself is destroyed once it suspends); a routine is never resumed in the
// same pass, or the same end-of-frame point, in which it suspended.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Routine.h"

namespace pf {

class Clock;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; returns 0 if it finished right away.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);

  // The routine pass: next-frame, game-time, real-time and wait-until waits.
  void RunPass();
  // End-of-frame waits.
  void RunEndOfFrame();

  size_t activeCount() const;
  bool IsRunning(RoutineId id) const;

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    RoutineId parent = 0;  // waiting for this routine to finish
    RoutineId child = 0;   // this routine waits for that one
    WaitKind wait = WaitKind::kNone;
    double due = 0;
    uint64_t readyFrame = 0;
    uint64_t suspendPass = 0;
    bool running = false;
    bool finished = false;
  };

  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  RoutineId Add(Component* owner, Routine::Handle h, RoutineId parent);
  // Resumes the entry and records its next wait; finishes it (and resumes its parent) when done.
  void Resume(Entry* e);
  void AfterSuspend(Entry& e);
  void Finish(Entry& e);
  void Kill(Entry& e);
  bool Ready(const Entry& e) const;
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<RoutineId, Entry*> index_;
  std::unordered_map<const Component*, std::vector<RoutineId>> byOwner_;
  RoutineId nextId_ = 1;
  uint64_t pass_ = 1;
  int depth_ = 0;
};

}  // namespace pf
