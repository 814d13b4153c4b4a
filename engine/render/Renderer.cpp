/*
 * Keeps the current renderer as a plain, unowned pointer, null until set.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;
}

Renderer* Renderer::Current() { return g_renderer; }
void Renderer::SetCurrent(Renderer* renderer) { g_renderer = renderer; }

}  // namespace engine
