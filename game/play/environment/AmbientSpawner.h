// What the cloud and bird spawners share: a repeating delayed call, first a
// tenth of a second after the spawner starts, sends one more of their
// template across the sky. As many as can be in the sky at once are made up front and put
// away, and one past the left edge is sent again, so sending one during play
// never builds one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AmbientSpawner : public engine::Behaviour {
  MOONBROOM_COMPONENT(AmbientSpawner)
 public:
  void Start() override = 0;  // each spawner starts sending its own

 protected:
  explicit AmbientSpawner(const char* templateName) : template_(templateName) {}
  // Makes the stock for one sent every `interval` seconds, each crossing
  // the sky in at most `longestCrossing` seconds, then starts the repeating
  // call `send`, first after 0.1 s.
  void StartSending(const char* send, float interval, float longestCrossing);
  // Sends a kept one again, or makes one more.
  void SendOne();

 private:
  engine::GameObject* Make();
  std::string template_;
  // Every one this spawner made.
  std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game
