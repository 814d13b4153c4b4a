#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Strict reader for one JSON object of a synthesiser file. Every read is checked for
// type and range, and finish() rejects keys nobody asked for, so a typo in a sound
// file is an error naming the file and the field instead of a silently default sound.
class SynthFields {
 public:
  // `source` names the file (or caller), `path` the object inside it ("layers[1]").
  SynthFields(const nlohmann::json& object, std::string source, std::string path = "");

  bool has(const std::string& key) const;
  double number(const std::string& key, double fallback, double min, double max);
  double requiredNumber(const std::string& key, double min, double max);
  int integer(const std::string& key, int fallback, int min, int max);
  bool boolean(const std::string& key, bool fallback);
  std::string text(const std::string& key, const std::string& fallback);
  // The raw value (marked as read); nullptr when absent.
  const nlohmann::json* raw(const std::string& key);
  SynthFields child(const std::string& key);
  // The elements of an array field, each as a reader of its own (they must be objects).
  std::vector<SynthFields> children(const std::string& key);
  // The strings of a field that is either one string or an array of strings.
  std::vector<std::string> texts(const std::string& key);

  void finish() const;
  [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
  const std::string& source() const { return source_; }
  std::string pathOf(const std::string& key) const;

 private:
  const nlohmann::json& value(const std::string& key);

  const nlohmann::json& object_;
  std::string source_;
  std::string path_;
  std::set<std::string> read_;
};

}  // namespace engine
