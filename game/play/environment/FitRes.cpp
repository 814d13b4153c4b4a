/*
 * Sets the main camera's aspect and orthographic size from the design size, once at Start and
 * again whenever CalculateSize is called. With no main camera it uses the one on its own object.
 */
#include "game/play/environment/FitRes.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"

namespace game {

void FitRes::Start() { CalculateSize(); }

void FitRes::CalculateSize() {
  // All three end up in a divisor below, so zero or negative values are refused before the camera
  // is touched.
  if (gameWidth <= 0 || gameHeight <= 0 || pixelsPerUnit <= 0) {
    engine::Log::Error("FitRes: design size " + engine::FormatFloat(gameWidth) + " x " +
                       engine::FormatFloat(gameHeight) + " at " + engine::FormatFloat(pixelsPerUnit) +
                       " px per unit cannot fit a camera");
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("FitRes: no camera to fit");
    return;
  }
  // With the defaults the aspect is 1920 / 1280 = 1.5 and the half height 1920 / (100 * 3) = 6.4
  // units.
  float aspect = gameWidth / gameHeight;
  camera->aspect = aspect;
  // Half the view's height in world units: gameHeight / (2 * pixelsPerUnit).
  camera->orthographicSize = gameWidth / (pixelsPerUnit * (aspect * 2));
}

MOONBROOM_DESCRIBE(FitRes, engine::Behaviour) {
  MOONBROOM_FIELD(gameWidth);
  MOONBROOM_FIELD(gameHeight);
  MOONBROOM_FIELD(pixelsPerUnit);
  type.method("CalculateSize", &FitRes::CalculateSize);
}

}  // namespace game
