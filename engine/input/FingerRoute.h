// Where the UI sent a finger event: nowhere (the world may have it), onto a
// UI element (the world sees it flagged over the UI), or swallowed whole by a
// modal overlay (the world never sees it).
#pragma once

namespace engine {

enum class FingerRoute { World, OverUI, Consumed };

}  // namespace engine
