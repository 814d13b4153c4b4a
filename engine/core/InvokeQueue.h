// Pending delayed calls by method name, in game time. Each component's calls
// are its own: cancelling on one component leaves the others' alone.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct MethodInfo;

class InvokeQueue {
 public:
  // `rate` < 0 schedules one call; otherwise the call repeats every `rate` seconds.
  void Add(const Component& owner, const MethodInfo& method, double delay, double rate, unsigned long long frame);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view method);
  bool IsPending(const Component& owner, std::string_view method) const;
  // Calls what is due. Nothing runs in a frame without game time (time scale 0),
  // and a call registered in this frame waits for the next one.
  void RunDue(double gameDelta, unsigned long long frame);
  size_t size() const { return entries_.size(); }
  void Reserve(size_t n) { entries_.reserve(n); }

 private:
  struct Entry {
    Handle owner;
    const MethodInfo* method;
    double remaining;
    double rate;
    unsigned long long issuedFrame;
    bool cancelled;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
