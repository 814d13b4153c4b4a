#pragma once

namespace engine {

class PrefStore;

// Holds a batch of the store open for its own lifetime, so that every set in
// a scope shares one transaction and the batch ends on every way out.
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& store);
  ~PrefBatch();
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

 private:
  PrefStore& store_;
};

}  // namespace engine
