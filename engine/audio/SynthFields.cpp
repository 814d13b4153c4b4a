/*
 * Reads a JSON object strictly, throwing a DataError that names the source and the field's full
 * path. Each getter checks presence, type and, for numbers, range, and the keys it reads are noted
 * in read_. After the last getter the caller runs finish, which rejects any key nobody asked for.
 * Nested objects get readers of their own through child and children, with the path extended.
 */
#include "engine/audio/SynthFields.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/services/DataError.h"

namespace engine {

namespace {

std::string describeRange(double min, double max) {
  std::ostringstream out;
  out << "between " << min << " and " << max;
  return out.str();
}

}  // namespace

SynthFields::SynthFields(const nlohmann::json& object, std::string source, std::string path)
    : object_(object), source_(std::move(source)), path_(std::move(path)) {
  if (!object_.is_object()) {
    const std::string where = path_.empty() ? "top level" : path_;
    throw DataError(source_ + ": " + where + ": must be an object");
  }
}

bool SynthFields::has(const std::string& key) const { return object_.contains(key); }

std::string SynthFields::pathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

// Never returns, so the getters go on without an else. Source a.json, path layers[1] and key gain
// give "a.json: layers[1].gain: " and then the problem.
void SynthFields::fail(const std::string& key, const std::string& problem) const {
  const std::string where = key.empty() ? (path_.empty() ? "top level" : path_) : pathOf(key);
  throw DataError(source_ + ": " + where + ": " + problem);
}

const nlohmann::json& SynthFields::value(const std::string& key) {
  // The one place where a key is marked as read; has does not mark it. Callers test has first,
  // because at() throws the JSON library's own error for a missing key.
  read_.insert(key);
  return object_.at(key);
}

double SynthFields::number(const std::string& key, double fallback, double min, double max) {
  // The fallback is returned as it is, without a range check.
  if (!has(key)) return fallback;
  return requiredNumber(key, min, max);
}

double SynthFields::requiredNumber(const std::string& key, double min, double max) {
  if (!has(key)) fail(key, "is missing");
  const nlohmann::json& v = value(key);
  if (!v.is_number()) fail(key, "must be a number");
  const double result = v.get<double>();
  // NaN compares false with both limits, so only the isfinite test catches it.
  if (!std::isfinite(result) || result < min || result > max) {
    fail(key, "must be " + describeRange(min, max));
  }
  return result;
}

int SynthFields::integer(const std::string& key, int fallback, int min, int max) {
  if (!has(key)) return fallback;
  const nlohmann::json& v = value(key);
  // A number written as 3.0 is stored as floating point and refused.
  if (!v.is_number_integer()) fail(key, "must be a whole number");
  // Read wide and narrowed only after the range check, so 3000000000 is reported and does not wrap
  // into an int.
  const long long result = v.get<long long>();
  if (result < min || result > max) fail(key, "must be " + describeRange(min, max));
  return static_cast<int>(result);
}

bool SynthFields::boolean(const std::string& key, bool fallback) {
  if (!has(key)) return fallback;
  const nlohmann::json& v = value(key);
  if (!v.is_boolean()) fail(key, "must be true or false");
  return v.get<bool>();
}

std::string SynthFields::text(const std::string& key, const std::string& fallback) {
  if (!has(key)) return fallback;
  const nlohmann::json& v = value(key);
  if (!v.is_string()) fail(key, "must be a string");
  return v.get<std::string>();
}

const nlohmann::json* SynthFields::raw(const std::string& key) {
  if (!has(key)) return nullptr;
  // Counts as read for finish, while checking the type is left to the caller.
  return &value(key);
}

SynthFields SynthFields::child(const std::string& key) {
  if (!has(key)) fail(key, "is missing");
  // The child keeps its own record of read keys, so it needs its own call to finish.
  return SynthFields(value(key), source_, pathOf(key));
}

std::vector<SynthFields> SynthFields::children(const std::string& key) {
  if (!has(key)) fail(key, "is missing");
  const nlohmann::json& list = value(key);
  if (!list.is_array()) fail(key, "must be a list");
  if (list.empty()) fail(key, "must not be empty");
  std::vector<SynthFields> result;
  result.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Indexes count from zero: the third entry of notes is reported as notes[2].
    result.emplace_back(list[i], source_, pathOf(key) + "[" + std::to_string(i) + "]");
  }
  return result;
}

std::vector<std::string> SynthFields::texts(const std::string& key) {
  if (!has(key)) fail(key, "is missing");
  const nlohmann::json& v = value(key);
  // A lone string counts as a list of one. Unlike in children, an empty list is accepted and gives
  // an empty result.
  if (v.is_string()) return {v.get<std::string>()};
  if (!v.is_array()) fail(key, "must be a string or a list of strings");
  std::vector<std::string> result;
  for (const auto& element : v) {
    if (!element.is_string()) fail(key, "must be a string or a list of strings");
    result.push_back(element.get<std::string>());
  }
  return result;
}

void SynthFields::finish() const {
  for (const auto& [key, unused] : object_.items()) {
    // Stops at the first unknown key. Calling this before all getters have run would reject valid
    // fields.
    if (read_.count(key) == 0) fail(key, "unknown field");
  }
}

}  // namespace engine
