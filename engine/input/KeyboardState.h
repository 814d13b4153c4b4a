// Which keys are held, and which went down or up during this frame, by the
// game's key names (KeyNames).
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

class KeyboardState {
 public:
  void BeginFrame();
  void Apply(bool down, const std::string& name);
  void ReleaseAll();  // the window lost focus: nothing stays stuck down

  bool held(std::string_view name) const { return held_.count(name) > 0; }
  bool pressed(std::string_view name) const { return pressed_.count(name) > 0; }
  bool released(std::string_view name) const { return released_.count(name) > 0; }

 private:
  std::set<std::string, std::less<>> held_, pressed_, released_;
};

}  // namespace engine
