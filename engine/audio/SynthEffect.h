#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// Renders a sound effect (mono, 44.1 kHz) from its parameters; docs/audio.md describes
// them. Unknown fields, wrong types and values out of range throw std::runtime_error
// naming `source` and the field.
PcmBuffer RenderEffect(const nlohmann::json& params, const std::string& source = "effect");

// How long the effect lasts, its fields checked as RenderEffect checks them, unrendered.
double EffectSeconds(const nlohmann::json& params, const std::string& source = "effect");

}  // namespace engine
