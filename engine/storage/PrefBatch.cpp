/*
 * Raises and lowers the store's batch depth; the store must outlive it.
 */
#include "engine/storage/PrefBatch.h"

#include "engine/storage/PrefStore.h"

namespace engine {

PrefBatch::PrefBatch(PrefStore& store) : store_(store) { store_.BeginBatch(); }

PrefBatch::~PrefBatch() { store_.EndBatch(); }

}  // namespace engine
