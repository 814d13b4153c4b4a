// Who the program is. The engine names no game of its own: the game that
// runs on it registers its identity once, from a static object in its code
// (the way its components register their types), and the engine asks here
// for the window title, the per-user folder, the program's name in its
// messages and screenshot files, and the scene it starts with.
//
//   const engine::AppIdentity::Registration kIdentity{{
//       .productName = "Example Game", .organisation = "Example Studio",
//       .programName = "example-game", .firstScene = "Title"}};
#pragma once

#include <string>

namespace engine {

struct AppIdentity {
  std::string productName;  // the window title; with the organisation, the per-user folder
  std::string organisation;
  std::string programName;  // in messages, the usage text and screenshot file names
  std::string firstScene;   // started when the command line names none

  // The registered identity; without one, a plain "game" with no first scene.
  static const AppIdentity& Get();
  // SDL's per-user folder of the product, made if missing, with a trailing
  // separator. Throws std::runtime_error with SDL's reason when there is none.
  static std::string UserFolder();

  struct Registration {
    explicit Registration(AppIdentity identity);
  };
};

}  // namespace engine
