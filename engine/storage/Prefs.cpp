/*
 * Passes reads and writes on to the store last given to Use, checking the pointer on every call,
 * so before the first Use, or after Use(nullptr), HasKey is false, reads give 0 or an empty string
 * and sets do nothing.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/PrefStore.h"

namespace engine {

PrefStore* Prefs::current_ = nullptr;

void Prefs::Use(PrefStore* store) { current_ = store; }

PrefStore* Prefs::Current() { return current_; }

bool Prefs::HasKey(std::string_view key) { return current_ && current_->HasKey(key); }

int Prefs::GetInt(std::string_view key) { return current_ ? current_->GetInt(key) : 0; }

float Prefs::GetFloat(std::string_view key) { return current_ ? current_->GetFloat(key) : 0.0f; }

std::string Prefs::GetString(std::string_view key) { return current_ ? current_->GetString(key) : std::string(); }

void Prefs::SetInt(std::string_view key, int value) {
  if (current_) current_->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (current_) current_->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (current_) current_->SetString(key, value);
}

}  // namespace engine
