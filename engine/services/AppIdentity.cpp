/*
 * Holds the one identity of the program, which a Registration replaces and the per-user folder is
 * derived from.
 */
#include "engine/services/AppIdentity.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Created on first use, so a static Registration in another source file can run before this file's
// own statics.
AppIdentity& Registered() {
  static AppIdentity identity{"Game", "Game", "game", ""};
  return identity;
}

}  // namespace

const AppIdentity& AppIdentity::Get() { return Registered(); }

AppIdentity::Registration::Registration(AppIdentity identity) { Registered() = std::move(identity); }

std::string AppIdentity::UserFolder() {
  // SDL_GetPrefPath needs no SDL_Init; it creates the folder.
  const AppIdentity& id = Get();
  char* folder = SDL_GetPrefPath(id.organisation.c_str(), id.productName.c_str());
  if (!folder) throw std::runtime_error("no per-user folder for " + id.productName + ": " + SDL_GetError());
  // SDL allocated the string, so it is copied before being freed.
  std::string path = folder;
  SDL_free(folder);
  return path;
}

}  // namespace engine
