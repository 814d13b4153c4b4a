/*
 * Keeps delayed and repeating method calls in one vector and counts them down in game time.
 * Cancelling only marks an entry and RunDue removes marked ones after its loop, so a running call
 * can add or cancel calls without shifting the entries being walked.
 */
#include "engine/core/InvokeQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {
void InvokeQueue::Add(const Component& owner, const MethodInfo& method, double delay, double rate,
                      unsigned long long frame) {
  entries_.push_back({owner.handle(), &method, delay, rate, frame, false});
}

void InvokeQueue::Cancel(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == owner.handle()) e.cancelled = true;
}

void InvokeQueue::Cancel(const Component& owner, std::string_view method) {
  for (auto& e : entries_)
    if (e.owner == owner.handle() && e.method->name == method) e.cancelled = true;
}

bool InvokeQueue::IsPending(const Component& owner, std::string_view method) const {
  for (const auto& e : entries_)
    if (!e.cancelled && e.owner == owner.handle() && e.method->name == method) return true;
  return false;
}

void InvokeQueue::RunDue(double gameDelta, unsigned long long frame) {
  if (gameDelta > 0) {
    // Calls made from inside a call append to the vector: index, never hold references.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].cancelled || entries_[i].issuedFrame >= frame) continue;
      // Owners are held by handle, so a call whose component is gone resolves to null and is
      // dropped.
      auto* owner = static_cast<Component*>(Object::Resolve(entries_[i].owner));
      if (!owner) {
        entries_[i].cancelled = true;
        continue;
      }
      entries_[i].remaining -= gameDelta;
      if (entries_[i].remaining > kWaitDoneEpsilon) continue;
      const MethodInfo* method = entries_[i].method;
      // Settled before the call, so a one-shot no longer counts as pending inside its own method.
      // A repeat keeps its overshoot: 0.1 left, a step of 0.3 and a rate of 0.5 leave 0.3. At most
      // one call runs per entry and frame.
      if (entries_[i].rate < 0) entries_[i].cancelled = true;
      else entries_[i].remaining += std::max(entries_[i].rate, 0.0);
      try {
        method->call(*owner, Arg{});
      } catch (const std::exception& e) {
        Log::Error("Delayed call " + method->name + " on '" + owner->gameObject().path() + "' failed: " + e.what());
        owner->gameObject().world().NoteIfDataFault(e);
      }
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
