// The running timed sequences of every component, resumed once per frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
 public:
  // Room for a scene's routines, so starting one mid-play does not grow the list.
  RoutineRunner() {
    entries_.reserve(256);
    spare_.reserve(256);
  }
  ~RoutineRunner();
  // Runs the sequence synchronously up to its first wait.
  void Start(const Component& owner, Routine routine, std::string name);
  // Stopped sequences never resume; their frames are freed after the resume phase.
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  void Resume(double gameDelta, double realDelta, unsigned long long frame);
  size_t running() const;

 private:
  struct Entry {
    Handle owner;
    std::string name;
    Routine::Handle root;
    WaitState wait;
    bool stopped = false;
    bool inside = false;  // its code is on the stack right now
  };
  bool IsDue(Entry& e, double gameDelta, double realDelta, unsigned long long frame);
  void Step(Entry& e);
  void FreeStopped();
  std::unique_ptr<Entry> NewEntry();

  std::vector<std::unique_ptr<Entry>> entries_;
  // Entries of ended sequences, kept so a sequence started later takes one
  // instead of allocating.
  std::vector<std::unique_ptr<Entry>> spare_;
};

}  // namespace engine
