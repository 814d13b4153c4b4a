// The F3 overlay: frames per second, frame time, object count and whatever
// other parts of the engine report (the physics adds its collider count and
// outlines through RenderSystem::AddDebugLine / AddDebugPass).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class World;
struct CameraView;

class DebugOverlay {
 public:
  using Line = std::function<std::string()>;
  using Pass = std::function<void(Renderer&, const CameraView&)>;

  bool visible = false;

  int AddLine(Line line);
  int AddPass(Pass pass);
  bool Remove(int id);

  // Called every frame, shown or not, so the numbers are ready when it opens.
  void Measure(double realDelta);
  void Draw(Renderer& renderer, const CameraView& view, const World& world);

  double framesPerSecond() const { return fps_; }
  double frameMilliseconds() const { return frameMs_; }

 private:
  template <class T>
  struct Slot {
    int id;
    T fn;
  };
  std::vector<Slot<Line>> lines_;
  std::vector<Slot<Pass>> passes_;
  int nextId_ = 1;
  double fps_ = 0, frameMs_ = 0;
  double sinceText_ = 1e9;
  std::string text_;
};

}  // namespace engine
