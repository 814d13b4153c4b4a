/*
 * Owns the coroutine frames of started sequences and resumes each one when its wait is over. Start
 * runs a sequence to its first wait; after that Resume asks IsDue and hands due entries to Step,
 * which continues the innermost coroutine through wait.leaf. Stopping only sets a flag, and
 * FreeStopped destroys the frames after the loop, so a sequence can stop itself while running.
 */
#include "engine/core/RoutineRunner.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {
RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

void RoutineRunner::Start(const Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return;
  auto entry = NewEntry();
  entry->owner = owner.handle();
  entry->name = std::move(name);
  entry->root = routine.release();
  // The promise keeps this pointer and e is used after the push_back. Both stay valid when
  // entries_ grows, because each Entry has its own heap allocation.
  entry->root.promise().wait = &entry->wait;
  entry->wait.leaf = entry->root;
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  Step(*e);
}

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == owner.handle() && e->name == name) e->stopped = true;
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == owner.handle()) e->stopped = true;
}

bool RoutineRunner::IsRunning(const Component& owner, std::string_view name) const {
  for (const auto& e : entries_)
    if (!e->stopped && e->owner == owner.handle() && e->name == name) return true;
  return false;
}

size_t RoutineRunner::running() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e->stopped ? 0 : 1;
  return n;
}

bool RoutineRunner::IsDue(Entry& e, double gameDelta, double realDelta, unsigned long long frame) {
  WaitState& w = e.wait;
  // A wait does not use up the delta of the frame it was issued in: one from frame 10 first counts
  // down in frame 11.
  if (w.issuedFrame >= frame) return false;
  switch (w.kind) {
    case WaitState::Kind::GameSeconds:
      if (gameDelta <= 0) return false;
      w.remaining -= gameDelta;
      // Ten deltas of 0.1 taken from 1.0 leave about 1.4e-16 through rounding, which the epsilon
      // counts as over.
      return w.remaining <= kWaitDoneEpsilon;
    case WaitState::Kind::RealSeconds: w.remaining -= realDelta; return w.remaining <= kWaitDoneEpsilon;
    case WaitState::Kind::Until: return !w.condition || w.condition();
    case WaitState::Kind::NextFrame:
    case WaitState::Kind::None: return true;
  }
  return true;
}

void RoutineRunner::Step(Entry& e) {
  e.wait.kind = WaitState::Kind::None;
  e.wait.issuedFrame = CurrentFrameNumber();
  e.inside = true;
  do {  // a handoff (see Routine.h) runs the next coroutine here, not by a tail call
    e.wait.handoff = false;
    e.wait.leaf.resume();
  } while (e.wait.handoff);
  e.inside = false;
  if (!e.root.done()) return;
  e.stopped = true;
  // A nested sequence's error is rethrown into the one awaiting it, so the root holds only what
  // was not caught on the way.
  if (auto error = e.root.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      auto* owner = static_cast<Component*>(Object::Resolve(e.owner));
      Log::Error("Sequence " + e.name + (owner ? " on '" + owner->gameObject().path() + "'" : "") +
                 " failed: " + ex.what());
      if (World* world = owner ? &owner->gameObject().world() : World::Current()) world->NoteIfDataFault(ex);
    }
  }
}

void RoutineRunner::Resume(double gameDelta, double realDelta, unsigned long long frame) {
  const size_t count = entries_.size();  // sequences started now wait for the next frame
  // Goes by index, since a resumed sequence may start others and reallocate entries_.
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (!Object::Resolve(e.owner)) {
      e.stopped = true;
      continue;
    }
    if (IsDue(e, gameDelta, realDelta, frame)) Step(e);
  }
  FreeStopped();
}

std::unique_ptr<RoutineRunner::Entry> RoutineRunner::NewEntry() {
  if (spare_.empty()) return std::make_unique<Entry>();
  std::unique_ptr<Entry> entry = std::move(spare_.back());
  spare_.pop_back();
  return entry;
}

// An ended entry is emptied as a new one would be, its name keeping its room.
void RoutineRunner::FreeStopped() {
  // Survivors slide down in order: of A, a stopped B and C, C moves to slot 1 and the list shrinks
  // to 2.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Entry>& e = entries_[i];
    // An entry whose code is on the stack waits for a later pass, as only a suspended coroutine
    // may be destroyed.
    if (!e->stopped || e->inside) {
      if (kept != i) entries_[kept] = std::move(e);
      ++kept;
      continue;
    }
    e->root.destroy();
    e->root = {};
    e->owner = {};
    e->name.clear();
    e->wait = WaitState{};
    e->stopped = false;
    spare_.push_back(std::move(e));
  }
  entries_.resize(kept);
}

}  // namespace engine
