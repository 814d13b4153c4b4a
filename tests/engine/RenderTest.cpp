// The picture side of the engine: the viewport and camera mappings, how
// sprites land on screen and in which order, the picture cache, the effects
// (particles, frame animation, lifetime) and a real headless screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/PresentationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lifetime.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/Window.h"
#include "engine/services/Assets.h"

namespace {

using namespace engine;

// Simulated seconds per frame at 60 frames a second. Frame counts in the effects tests convert
// through it: 30 frames are half a second.
constexpr double kFrame = 1.0 / 60.0;
// The build has to define MOONBROOM_TEST_FIXTURES as a string, the folder that holds
// render_assets.
const std::string kFixtureAssets = std::string(MOONBROOM_TEST_FIXTURES) + "/render_assets";

// Points the engine at the render fixtures for one test.
class FixtureAssets {
 public:
  // The old root is read in the initialiser, before SetRoots replaces it, so that the destructor
  // can put it back.
  FixtureAssets() : previous_(Assets::SourceRoot()) {
    Assets::SetRoots(kFixtureAssets);
    // Cleared on the way in and again on the way out, so that nothing loaded under one root can
    // answer for the other in the same process.
    Loader::ClearCache();
  }
  ~FixtureAssets() {
    Assets::SetRoots(previous_);
    Loader::ClearCache();
  }

 private:
  std::string previous_;
};

// Records what would be drawn, without SDL. Pictures are 100 x 100 design
// pixels unless named "wide" (200 x 100).
class RecordingRenderer final : public Renderer {
 public:
  // One recorded draw in window pixels. x and y are the top left corner of the rectangle before it
  // is turned; degrees turns it clockwise on screen, as SDL does.
  struct Call {
    std::string picture;
    float x, y, w, h, degrees;
    bool flipX, flipY;
    Color tint;
  };
  explicit RecordingRenderer(Viewport vp = Viewport(1920, 1280)) : viewport_(vp) {}

  const Viewport& viewport() const override { return viewport_; }
  SDL_Renderer* sdl() const override { return nullptr; }
  // Hands out a made-up texture whose pointer value is the 1-based position of the name in names_:
  // the first call returns 1 and Draw reads names_[0]. Starting at 1 keeps the pointer from being
  // null. A repeated name is added again, so earlier numbers stay valid.
  TextureView Picture(std::string_view name, int w, int h) override {
    names_.emplace_back(name);
    asked.push_back({std::string(name), w, h});
    return {reinterpret_cast<SDL_Texture*>(names_.size()), w, h};
  }
  // Rounds the drawn size to whole pixels, so that the entry can be compared with what Picture is
  // asked for later. The two expectations run in whichever test prepares through this renderer:
  // they hold only for objects whose pictures keep one size.
  void PreparePicture(std::string_view name, Vec2 drawn, float smallest, float largest) override {
    prepared.push_back(
        {std::string(name), static_cast<int>(std::lround(drawn.x)), static_cast<int>(std::lround(drawn.y))});
    EXPECT_EQ(smallest, 1);
    EXPECT_EQ(largest, 1);
  }
  Vec2 PictureSize(std::string_view name) override { return name == "wide" ? Vec2{200, 100} : Vec2{100, 100}; }
  // An empty view, so text has no size here. The nine-slice, rectangle and line calls below are
  // dropped as well: what they draw does not show up in calls.
  TextureView Text(std::string_view, const TextStyle&, int) override { return {}; }
  // The view must come from this object's own Picture, because its texture is a number to turn
  // back into a name and not memory to follow.
  void Draw(const TextureView& tex, float x, float y, float w, float h, float degrees, bool flipX, bool flipY,
            Color tint) override {
    calls.push_back({names_[reinterpret_cast<size_t>(tex.texture) - 1], x, y, w, h, degrees, flipX, flipY, tint});
  }
  void DrawNineSlice(const TextureView&, float, float, float, float, int, float, Color) override {}
  void FillRect(float, float, float, float, Color) override {}
  void OutlineRect(float, float, float, float, Color) override {}
  void Line(Vec2, Vec2, Color) override {}

  struct Raster {
    std::string picture;
    int w, h;
    // Name and both sides must match exactly; std::find relies on this to pair an asked raster
    // with a prepared one.
    bool operator==(const Raster&) const = default;
  };
  std::vector<Call> calls;
  // Draws fill asked through Picture, preparation fills prepared through PreparePicture. Keeping
  // them apart lets a test check one against the other.
  std::vector<Raster> asked, prepared;

 private:
  Viewport viewport_;
  // Only ever appended to, since the texture values already handed out are positions in it.
  std::vector<std::string> names_;
};

// Adds an active object without a parent, so the local position given is also its place in the
// world. The returned reference belongs to the world and must not outlive it. Fields such as order
// and size can be set on it before the first DrawFrame.
SpriteRenderer& AddSprite(World& world, const std::string& name, Vec3 position, std::string picture = "p") {
  GameObject& go = world.CreateObject(name);
  go.transform().SetLocalPosition(position);
  auto* sr = go.AddComponent<SpriteRenderer>();
  sr->sprite = std::move(picture);
  return *sr;
}

// fmod keeps the sign of its argument, so a negative angle needs one more turn: -90 stays -90 and
// becomes 270. Results lie from 0 up to 360.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360 : d;
}

// ---------------------------------------------------------------- mappings

struct ViewportCase {
  const char* label;
  int windowW, windowH;
  PixelRect rect;
  float scale;
};

class ViewportMapping : public ::testing::TestWithParam<ViewportCase> {};

// Checks each window shape against its table row, then properties that must hold for all shapes:
// centred bars, on one axis only, and a mapping that can be undone.
TEST_P(ViewportMapping, LargestCentredThreeByTwoWithBarsOnTheLongSide) {
  const ViewportCase& c = GetParam();
  Viewport vp(c.windowW, c.windowH);
  EXPECT_EQ(vp.rect(), c.rect);
  EXPECT_NEAR(vp.scale(), c.scale, 1e-4);
  // The bars on opposite sides differ by at most a pixel: centred.
  int left = vp.rect().x, right = c.windowW - vp.rect().x - vp.rect().w;
  // The spare pixels may be odd in number. 1024 x 768 leaves 768 - 683 = 85, split into 42 above
  // and 43 below, hence the tolerance of one.
  int top = vp.rect().y, bottom = c.windowH - vp.rect().y - vp.rect().h;
  EXPECT_LE(std::abs(left - right), 1);
  EXPECT_LE(std::abs(top - bottom), 1);
  EXPECT_TRUE(left == 0 || top == 0) << "bars on one axis only";
  // Two opposite corners, the centre and a point off the pixel grid; the tolerance covers float
  // rounding in the two conversions.
  for (Vec2 d : {Vec2{0, 0}, Vec2{1920, 1280}, Vec2{960, 640}, Vec2{123.5f, 1001}}) {
    Vec2 back = vp.WindowToDesign(vp.DesignToWindow(d));
    EXPECT_NEAR(back.x, d.x, 1e-2);
    EXPECT_NEAR(back.y, d.y, 1e-2);
  }
  // A point in a bar is outside the viewport.
  if (left > 0) {
    // Halfway into the left bar, at mid height, so that only the x coordinate can put the point
    // outside.
    EXPECT_FALSE(vp.ContainsWindowPoint({left / 2.0f, c.windowH / 2.0f}));
  }
  if (top > 0) {
    EXPECT_FALSE(vp.ContainsWindowPoint({c.windowW / 2.0f, top / 2.0f}));
  }
  EXPECT_TRUE(vp.ContainsWindowPoint({c.windowW / 2.0f, c.windowH / 2.0f}));
}

// A window wider than 3:2 is limited by its height: 1080 x 1.5 = 1620 wide, and (1920 - 1620) / 2
// = 150 on each side. The labels become test names, where GoogleTest accepts only letters, digits
// and underscores, hence 19_5x9.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ViewportMapping,
                         ::testing::Values(ViewportCase{"3x2", 1440, 960, {0, 0, 1440, 960}, 0.75f},
                                           ViewportCase{"16x9", 1920, 1080, {150, 0, 1620, 1080}, 0.84375f},
                                           ViewportCase{"19_5x9", 2340, 1080, {360, 0, 1620, 1080}, 0.84375f},
                                           ViewportCase{"4x3", 1024, 768, {0, 42, 1024, 683}, 0.533333f}),
                         [](const auto& info) { return std::string(info.param.label); });

// orthographicSize is half the height of the view in world units. At 6.4 the 1280 design pixels
// cover 12.8 units, 100 pixels each; at 3.2 it is 200, so (1, 1) lands at 960 + 200 = 1160 and 640
// - 200 = 440. World y points up, design y down.
TEST(CameraMapping, WorldAndDesignPixelsRoundTrip) {
  struct Case {
    Vec2 cameraAt;
    float size;
    Vec2 world, design;
  } cases[] = {
      {{0, 0}, 6.4f, {0, 0}, {960, 640}},        {{0, 0}, 6.4f, {9.6f, 6.4f}, {1920, 0}},  // the top right corner
      {{0, 0}, 6.4f, {-9.6f, -6.4f}, {0, 1280}},                                           // the bottom left corner
      {{2, 1}, 6.4f, {2, 1}, {960, 640}},   // the camera's own position is the centre
      {{0, 0}, 3.2f, {1, 1}, {1160, 440}},  // half the size: twice the pixels per unit
  };
  World world;
  GameObject& go = world.CreateObject("Camera");
  // The object is still at z 0 when the component arrives, which is what makes the move to -10
  // checked below visible.
  auto* cam = go.AddComponent<Camera>();
  EXPECT_EQ(go.transform().position().z, -10) << "a camera left at z 0 moves to the camera plane";
  for (const Case& c : cases) {
    // SetLocalPosition replaces all three coordinates, so the camera plane's z has to be given
    // again.
    go.transform().SetLocalPosition({c.cameraAt.x, c.cameraAt.y, -10});
    cam->orthographicSize = c.size;
    Vec2 d = cam->WorldToDesign({c.world.x, c.world.y, 0});
    EXPECT_NEAR(d.x, c.design.x, 1e-3);
    EXPECT_NEAR(d.y, c.design.y, 1e-3);
    Vec3 w = cam->DesignToWorld(c.design);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
  }
  EXPECT_EQ(Camera::main(), cam);
  // Camera::main() is shared by the whole process. Deactivating the only camera must leave it null
  // and not pointing at a hidden one.
  go.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Asked sizes of 0 mean that none was given. On the 1366 x 768 display the height becomes 768 - 40
// = 728 and the width 728 x 1.5 = 1092. A size that was asked for is kept even when the display is
// smaller.
TEST(WindowSize, DefaultShrinksToTheDisplayKeepingThreeByTwo) {
  struct Case {
    int askedW, askedH, displayW, displayH, w, h;
  } cases[] = {
      {0, 0, 2560, 1440, 1440, 960},     // fits: the default
      {0, 0, 1366, 768, 1092, 728},      // a small laptop: 3:2 inside it, room for a title bar
      {1280, 720, 800, 600, 1280, 720},  // asked for: as asked
      {0, 0, 0, 0, 1440, 960},           // no display known
  };
  for (const Case& c : cases) {
    // Results come back through these two; starting from 0 makes a value that was not written fail
    // the comparison.
    int w = 0, h = 0;
    Window::ChooseSize(c.askedW, c.askedH, c.displayW, c.displayH, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

// ---------------------------------------------------------------- sprites

TEST(SpritePlacement, TransformsBecomeRotatedFlippedRectangles) {
  struct Case {
    const char* label;
    Vec3 position, euler, scale;
    Vec2 size, pivot;
    float x, y, w, h, degrees;
    bool flipX;
  } cases[] = {
      {"plain", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1}, {0.5f, 0.5f}, 960, 590, 200, 100, 0, false},
      {"turned a quarter anticlockwise",
       {1, 0, 0},
       {0, 0, 90},
       {1, 1, 1},
       {2, 1},
       {0.5f, 0.5f},
       960,
       590,
       200,
       100,
       270,
       false},
      {"negative x scale mirrors", {1, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {2, 1}, {0.5f, 0.5f}, 960, 590, 200, 100, 0, true},
      {"side-on turn mirrors", {1, 0, 0}, {0, 180, 0}, {1, 1, 1}, {2, 1}, {0.5f, 0.5f}, 960, 590, 200, 100, 0, true},
      {"mirrored and turned", {0, 0, 0}, {0, 0, 30}, {-1, 1, 1}, {2, 1}, {0.5f, 0.5f}, 860, 590, 200, 100, 330, true},
      {"bottom-left pivot", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1}, {0, 0}, 960, 540, 200, 100, 0, false},
      {"pivot turns with the object", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {2, 1}, {0, 0}, 810, 490, 200, 100, 270, false},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1}, {0.5f, 0.5f}, 860, 490, 200, 300, 0, false},
      {"own size from the picture",
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 1},
       {0, 0},
       {0.5f, 0.5f},
       910,
       590,
       100,
       100,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new world for each case, so that the frame holds this one sprite.
    World world;
    SpriteRenderer& sr = AddSprite(world, "S", c.position);
    sr.gameObject().transform().SetLocalEulerAngles(c.euler);
    sr.gameObject().transform().SetLocalScale(c.scale);
    sr.size = c.size;
    sr.pivot = c.pivot;
    RecordingRenderer r;
    RenderSystem::Of(world).DrawFrame(r);
    // Stops the test here if nothing was drawn, because the next line reads the first call.
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& call = r.calls[0];
    EXPECT_NEAR(call.x, c.x, 0.05);
    EXPECT_NEAR(call.y, c.y, 0.05);
    EXPECT_NEAR(call.w, c.w, 0.05);
    EXPECT_NEAR(call.h, c.h, 0.05);
    // An angle a hair below 0 would wrap to nearly 360 and look far from an expected 0. Shifting
    // both sides by 0.01 before wrapping keeps such rounding on the right side.
    EXPECT_NEAR(Wrap360(call.degrees + 0.01f), c.degrees + 0.01f, 0.05);
    EXPECT_EQ(call.flipX, c.flipX);
  }
}

// The parent doubles both the child's offset and its size: one unit becomes 200 design pixels from
// the centre and 200 across. In the window the width is 200 x 0.421875 = 84.4 and the centre is at
// 75 + 1160 x 0.421875 = 564.4.
TEST(SpritePlacement, ChildrenFollowTheirParentAndTheWindowScale) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetLocalScale({2, 2, 1});
  SpriteRenderer& sr = AddSprite(world, "Child", {1, 0, 0});
  // With false the child keeps its local values, so that (1, 0, 0) now counts from the parent and
  // is scaled by it.
  sr.gameObject().transform().SetParent(&parent.transform(), false);
  sr.size = {1, 1};
  RecordingRenderer r(Viewport(960, 540));  // scale 0.421875, bars of 75 px left and right
  RenderSystem::Of(world).DrawFrame(r);
  ASSERT_EQ(r.calls.size(), 1u);
  float s = 0.421875f;
  EXPECT_NEAR(r.calls[0].w, 200 * s, 0.05);
  EXPECT_NEAR(r.calls[0].x + r.calls[0].w / 2, 75 + (960 + 200) * s, 0.05);
  EXPECT_NEAR(r.calls[0].y + r.calls[0].h / 2, 640 * s, 0.05);
}

// A rim of `outline` design pixels: the picture darkened and shifted all
// round behind it, at the window's scale and the sprite's own opacity.
TEST(SpriteOutline, DarkCopiesAllRoundBehindThePicture) {
  World world;
  SpriteRenderer& sr = AddSprite(world, "Shot", {0, 0, 0});
  sr.size = {1, 1};
  // An opacity other than 1, so that a rim drawn fully opaque would be noticed below.
  sr.color = {1, 0.6f, 0.2f, 0.5f};
  RecordingRenderer plain(Viewport(960, 640));  // scale 0.5
  RenderSystem::Of(world).DrawFrame(plain);
  ASSERT_EQ(plain.calls.size(), 1u) << "no outline: the picture alone";

  sr.outline = 4;
  RecordingRenderer r(Viewport(960, 640));
  RenderSystem::Of(world).DrawFrame(r);
  // Eight shifted copies and then the picture itself.
  ASSERT_EQ(r.calls.size(), 9u);
  const auto& picture = r.calls.back();
  EXPECT_EQ(picture.tint, sr.color) << "the picture itself comes last, on top";
  float widest = 0;
  // Covers all calls but the last, which is the picture.
  for (size_t i = 0; i + 1 < r.calls.size(); ++i) {
    const auto& rim = r.calls[i];
    // The rim takes its colour from outlineColor but its opacity from the sprite, so a fading
    // sprite fades together with its outline.
    EXPECT_EQ(rim.tint, (Color{sr.outlineColor.r, sr.outlineColor.g, sr.outlineColor.b, 0.5f}));
    EXPECT_EQ(rim.w, picture.w);
    float dx = rim.x - picture.x, dy = rim.y - picture.y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 2, 1e-3) << "4 design pixels at half scale";
    widest = std::max(widest, std::abs(dx));
  }
  // The full 2 pixels must be reached sideways, which takes a copy straight to the left or right;
  // equal distances alone would not show that.
  EXPECT_NEAR(widest, 2, 1e-3);
}

// The camera looks towards larger z, so within one order the largest z is drawn first. A sprite
// exactly on the camera plane counts as not in front of it. order outranks depth: "front" at z 0
// is drawn after "justInFront", which is nearer to the camera.
TEST(SpriteOrder, OrderThenFarToNearThenCreationAndNothingBehindTheCamera) {
  World world;
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  AddSprite(world, "front", {0, 0, 0}, "front").order = 5;
  AddSprite(world, "far", {0, 0, 3}, "far");
  AddSprite(world, "near", {0, 0, 1}, "near");
  AddSprite(world, "sameAsNear", {0, 0, 1}, "sameAsNear");
  AddSprite(world, "back", {0, 0, 0}, "back").order = -2;
  AddSprite(world, "onThePlane", {0, 0, -10}, "onThePlane");
  AddSprite(world, "behind", {0, 0, -12}, "behind");
  AddSprite(world, "justInFront", {0, 0, -9.9f}, "justInFront");
  // Two separate ways of hiding: here only the component is switched off, below it is the whole
  // object.
  SpriteRenderer& off = AddSprite(world, "disabled", {0, 0, 0}, "disabled");
  off.SetEnabled(false);
  SpriteRenderer& gone = AddSprite(world, "inactive", {0, 0, 0}, "inactive");
  gone.gameObject().SetActive(false);

  RecordingRenderer r;
  RenderSystem::Of(world).DrawFrame(r);
  std::vector<std::string> drawn;
  for (const auto& call : r.calls) drawn.push_back(call.picture);
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "far", "near", "sameAsNear", "justInFront", "front"}));

  // Moving the camera plane forward hides what is now behind it.
  cam.transform().SetLocalPosition({0, 0, 1});
  RecordingRenderer again;
  RenderSystem::Of(world).DrawFrame(again);
  drawn.clear();
  for (const auto& call : again.calls) drawn.push_back(call.picture);
  EXPECT_EQ(drawn, (std::vector<std::string>{"far"}));
}

// A crowd of sprites (a sky of shots) switched off and on again in no order:
// still drawn by order, then far to near, then creation.
TEST(SpriteOrder, ACrowdSwitchedOffAndOnIsStillDrawnByOrderDepthAndCreation) {
  World world;
  const int orders[] = {-3, 0, 2, 40, -40};
  const float depths[] = {-5, -0.5f, 0, 0.25f, 2, 7};
  struct Made {
    int order;
    float z;
    int created;
    SpriteRenderer* sprite;
  };
  std::vector<Made> made;
  // Depth repeats every 6 sprites and order every 5, so each of the 30 pairs occurs ten times in
  // 300. Those ties are what put the creation order to the test.
  for (int i = 0; i < 300; ++i) {
    const std::string name = "s" + std::to_string(i);
    SpriteRenderer& s = AddSprite(world, name, {0, 0, depths[(i * 7) % 6]}, name);
    s.order = orders[(i * 3) % 5];
    made.push_back({s.order, depths[(i * 7) % 6], i, &s});
  }
  // Every third sprite is hidden, then every ninth is shown again from the last to the first, so
  // sprites come back in the opposite of creation order. 100 go off and 34 return, which leaves
  // 234 to draw.
  for (int i = 0; i < 300; i += 3) made[static_cast<size_t>(i)].sprite->gameObject().SetActive(false);
  for (int i = 297; i >= 0; i -= 9) made[static_cast<size_t>(i)].sprite->gameObject().SetActive(true);
  std::vector<std::string> expected;
  std::vector<Made> shown;
  for (const Made& m : made)
    if (m.sprite->gameObject().activeInHierarchy()) shown.push_back(m);
  // std::sort does not keep equal elements in place, so creation has to be compared outright.
  // Comparing floats exactly works because equal depths are copies of the same table entry.
  std::sort(shown.begin(), shown.end(), [](const Made& a, const Made& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.created < b.created;
  });
  for (const Made& m : shown) expected.push_back(m.sprite->sprite);

  RecordingRenderer r;
  RenderSystem::Of(world).DrawFrame(r);
  std::vector<std::string> drawn;
  for (const auto& call : r.calls) drawn.push_back(call.picture);
  EXPECT_EQ(drawn, expected);
}

// The view ends at x = 9.6, 960 design pixels at 100 a unit. A sprite one unit wide at 10 starts
// at 9.5 and still overlaps it; the one at 40 lies wholly outside.
TEST(SpriteOrder, OffscreenSpritesAreNotRasterised) {
  World world;
  AddSprite(world, "far away", {40, 0, 0}).size = {1, 1};
  AddSprite(world, "at the edge", {10, 0, 0}).size = {1, 1};  // half in view
  RecordingRenderer r;
  RenderSystem::Of(world).DrawFrame(r);
  EXPECT_EQ(r.calls.size(), 1u);
}

// An object kept inactive to be shown later has every picture it will draw
// made ahead, its animation's frames and its children's included, at the
// sizes its draws then ask for; a sliced sprite needs none.
TEST(PreparedPictures, AreTheRastersTheObjectsFirstFramesDraw) {
  World world;
  GameObject& kept = world.CreateObject("Kept");
  // Inactive before its components are added, as an object kept for later would be.
  kept.SetActive(false);
  kept.transform().SetLocalScale({1.5f, 1.5f, 1});
  auto* body = kept.AddComponent<SpriteRenderer>();
  body->sprite = "p";
  kept.AddComponent<SpriteAnimation>()->frames = {"p", "wide"};
  GameObject& tail = world.CreateObject("Tail", &kept);
  auto* tailPicture = tail.AddComponent<SpriteRenderer>();
  tailPicture->sprite = "q";
  tailPicture->size = {2, 0.5f};
  GameObject& bar = world.CreateObject("Bar", &kept);
  auto* barPicture = bar.AddComponent<SpriteRenderer>();
  barPicture->sprite = "bar";
  barPicture->size = {3, 0.2f};
  barPicture->nineSlice = 4;

  RecordingRenderer r;
  // PreparePictures is given no renderer, so the recorder has to be the current one during the
  // call. It is taken back right after, because r is a local and the pointer is shared.
  Renderer::SetCurrent(&r);
  RenderSystem::Of(world).PreparePictures(kept);
  Renderer::SetCurrent(nullptr);
  ASSERT_EQ(r.prepared.size(), 4u) << "body's own picture, its two frames, the tail; not the bar";

  kept.SetActive(true);
  // Each animation frame is put on the sprite by hand; no world frame runs, so the animation does
  // not advance between the draws.
  for (const char* frame : {"p", "wide"}) {
    body->sprite = frame;
    RenderSystem::Of(world).DrawFrame(r);
  }
  for (const RecordingRenderer::Raster& raster : r.asked) {
    // The sliced bar is left out of preparation on purpose, so its picture may be asked for
    // without having been made ahead.
    if (raster.picture == "bar") continue;
    EXPECT_NE(std::find(r.prepared.begin(), r.prepared.end(), raster), r.prepared.end())
        << raster.picture << " " << raster.w << "x" << raster.h << " was not made ahead";
  }
}

TEST(MissingPicture, IsALoadErrorThatNamesIt) {
  // Declared before the world, so that it is destroyed after it: the fixture root stays in place
  // for the world's whole life.
  FixtureAssets assets;
  World world;
  try {
    engine::SceneManager::LoadSceneNow(world, "MissingPicture");
    FAIL() << "loaded a scene with a missing picture";
  } catch (const LoadError& e) {
    std::string what = e.what();
    // The message has to name both the picture and the object that uses it, so that someone
    // editing the scene can find the spot.
    EXPECT_NE(what.find("no_such_picture"), std::string::npos) << what;
    EXPECT_NE(what.find("Ghost"), std::string::npos) << what;
  }
}

// ---------------------------------------------------------------- the picture cache

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's software renderer draws into this surface, so the cache tests need no window and no
    // graphics card.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The renderer goes first because it draws into the surface. Each test's PictureCache is a
    // local of the test body and is already gone by now, while its textures still had a renderer.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A member, so the fixture root is set before SetUp and restored after TearDown.
  FixtureAssets assets_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Comparing texture pointers shows whether a raster was reused, and rasterCount how much work was
// done: three successful Gets at two sizes make two rasters. An unknown picture gives an empty
// view and a size of zero, not an error.
TEST_F(PictureCacheTest, RastersSvgAtTheDrawnSizeOncePerSize) {
  PictureCache cache(renderer_);
  EXPECT_EQ(cache.NaturalSize("blue_wide"), (Vec2{200, 100}));
  EXPECT_EQ(cache.NaturalSize("green_viewbox"), (Vec2{50, 50})) << "the viewBox when width/height are absent";
  TextureView a = cache.Get("blue_wide", 80, 40);
  EXPECT_EQ(a.width, 80);
  EXPECT_EQ(a.height, 40);
  EXPECT_EQ(cache.Get("blue_wide", 80, 40).texture, a.texture);
  TextureView b = cache.Get("blue_wide", 160, 80);
  EXPECT_EQ(b.width, 160);
  EXPECT_NE(b.texture, a.texture);
  EXPECT_EQ(cache.rasterCount(), 2u);
  EXPECT_FALSE(cache.Get("no_such_picture", 10, 10));
  EXPECT_EQ(cache.NaturalSize("no_such_picture"), (Vec2{0, 0}));
}

TEST_F(PictureCacheTest, DropsTheLeastRecentlyUsedAndRationsRastersPerFrame) {
  PictureCache::Limits limits;
  limits.maxEntries = 2;
  // High enough that the frame ration plays no part while eviction is tested.
  limits.rastersPerFrame = 100;
  PictureCache cache(renderer_, limits);
  cache.Get("red", 10, 10);
  cache.Get("red", 20, 20);
  cache.Get("red", 10, 10);  // 10 is now the most recent
  cache.Get("red", 30, 30);  // evicts 20
  EXPECT_EQ(cache.entryCount(), 2u);
  // rasterCount counts rasters made, not rasters kept: 10, 20 and 30 make three by now, with two
  // entries left.
  unsigned long long before = cache.rasterCount();
  cache.Get("red", 10, 10);
  EXPECT_EQ(cache.rasterCount(), before) << "the recently used size survived";
  cache.Get("red", 20, 20);
  EXPECT_EQ(cache.rasterCount(), before + 1) << "the least recently used size was dropped";

  PictureCache::Limits rationed;
  // One new raster per frame. Size 40 uses it up, so 41 must wait for the next BeginFrame, which
  // renews the ration.
  rationed.rastersPerFrame = 1;
  PictureCache tween(renderer_, rationed);
  tween.BeginFrame();
  tween.Get("red", 40, 40);
  TextureView stand_in = tween.Get("red", 41, 41);  // over budget: the nearby raster stands in
  EXPECT_EQ(stand_in.width, 40);
  tween.BeginFrame();
  EXPECT_EQ(tween.Get("red", 41, 41).width, 41) << "the exact size comes a frame later";
}

// StepSide rounds a side up to the size that is really rasterised. Drawing 55 pixels from a raster
// of 57 shrinks it by 2 / 57, about 3.5 per cent, under the limit of 4.3 checked below for each
// side up to 4096.
TEST(PictureSizeSteps, NeverScaleUpAndShrinkByAFewPerCentAtMost) {
  struct Case {
    int side, step;
  } cases[] = {{1, 1},   {17, 17}, {32, 32}, {33, 34},   {40, 40},    {52, 52},
               {53, 54}, {54, 54}, {55, 57}, {300, 305}, {4096, 4096}};
  for (const Case& c : cases) EXPECT_EQ(PictureCache::StepSide(c.side), c.step) << "side " << c.side;
  std::set<int> steps;
  for (int side = 1; side <= 4096; ++side) {
    int step = PictureCache::StepSide(side);
    steps.insert(step);
    EXPECT_GE(step, side);
    EXPECT_LT(1.0 - static_cast<double>(side) / step, 0.043) << "side " << side;
    // Rounding a step again must not move it further, or a raster made at a step would not be
    // found under its own size.
    EXPECT_EQ(PictureCache::StepSide(step), step) << "a step is its own step";
  }
  EXPECT_LT(steps.size(), 150u) << "a few steps per doubling, not one per pixel";
}

TEST_F(PictureCacheTest, APictureDrawnAtManySizesGoesToSteps) {
  PictureCache::Limits limits;
  limits.rastersPerFrame = 1000;
  PictureCache cache(renderer_, limits);
  cache.Get("blue_wide", 200, 100);
  EXPECT_EQ(cache.Get("blue_wide", 200, 100).width, 200) << "a picture drawn at one size stays exact";
  // A pulse between 40 and 80 pixels, over and over, in fine steps.
  for (int pass = 0; pass < 3; ++pass)
    for (int side = 40; side <= 80; ++side) {
      TextureView raster = cache.Get("red", side, side);
      ASSERT_TRUE(raster);
      EXPECT_GE(raster.width, side) << "never drawn scaled up";
      EXPECT_LE(raster.width, side * 1.05 + 1) << "shrunk by a few per cent at most, side " << side;
    }
  // Takes off the one raster made for "blue_wide" above, which the same cache counted. The pulse
  // from 40 to 80 covers one doubling and asks for 41 different sizes.
  unsigned long long pulse = cache.rasterCount() - 1;
  EXPECT_LE(pulse, PictureCache::kExactSizes + 16) << "the first sizes exact, then one raster per step";
  unsigned long long before = cache.rasterCount();
  for (int side = 40; side <= 80; ++side) cache.Get("red", side, side);
  EXPECT_EQ(cache.rasterCount(), before) << "a steady pulse rasterises nothing more";
}

TEST_F(PictureCacheTest, APreparedRangeIsRasterisedAheadAndDrawsMakeNoMore) {
  PictureCache::Limits limits;
  limits.rastersPerFrame = 1;  // made ahead: not held back by the frame's ration
  PictureCache cache(renderer_, limits);
  cache.BeginFrame();
  // A sprite drawn at 60 x 60 now, at a scale of 0.3, that takes scales 0.2 to 0.4.
  cache.Prepare("red", {60, 60}, 0.2f / 0.3f, 0.4f / 0.3f);
  EXPECT_GT(cache.rasterCount(), 10u);
  EXPECT_TRUE(cache.Get("red", 20, 20)) << "the frame's own new size is not rationed away";
  // Read after the 20 x 20 picture, which lies outside the range and adds a raster of its own.
  unsigned long long prepared = cache.rasterCount();
  // 50 pixels at a scale of 0.25 describe the same range: 50 x 0.8 = 40 and 50 x 1.6 = 80.
  cache.Prepare("red", {50, 50}, 0.2f / 0.25f, 0.4f / 0.25f);
  EXPECT_EQ(cache.rasterCount(), prepared) << "a range already covered costs nothing";
  for (int side = 40; side <= 80; ++side) {
    TextureView raster = cache.Get("red", side, side);
    EXPECT_GE(raster.width, side) << "never drawn scaled up";
    // The rasteriser may round a side up by a pixel.
    EXPECT_LE(raster.width, PictureCache::StepSide(side) + 1) << "on steps from the first draw, side " << side;
  }
  EXPECT_EQ(cache.rasterCount(), prepared) << "every size of the range was made ahead";

  PictureCache wide(renderer_, limits);
  // Sides from 1 to 4000 pixels span more steps than one call may make, so the count stops exactly
  // at kMostPrepared.
  wide.Prepare("red", {100, 100}, 0.01f, 40.0f);  // from 1 pixel to the largest side
  EXPECT_EQ(wide.rasterCount(), PictureCache::kMostPrepared) << "a range too wide is made only in part";

  // Sizes in one step share a raster; sizes a step apart do not.
  struct Case {
    int a, b;
    bool same;
  } cases[] = {{40, 40, true},  {53, 54, true},  {55, 57, true},  {33, 34, true},
               {52, 53, false}, {54, 55, false}, {40, 41, false}, {70, 80, false}};
  for (const Case& c : cases) {
    SDL_Texture* a = cache.Get("red", c.a, c.a).texture;
    SDL_Texture* b = cache.Get("red", c.b, c.b).texture;
    // Equal pointers mean one shared raster. 53 and 54 both go to step 54, while 52 is a step of
    // its own.
    EXPECT_EQ(a == b, c.same) << c.a << " and " << c.b;
  }
}

// ---------------------------------------------------------------- effects

// An emitter set up by `configure` before it starts playing on activation.
template <class F>
ParticleEmitter& AddEmitter(World& world, F configure) {
  GameObject& go = world.CreateObject("Emitter");
  go.SetActive(false);
  auto* e = go.AddComponent<ParticleEmitter>();
  e->lifetime = 100;
  configure(*e);
  go.SetActive(true);
  return *e;
}

// Advances simulated time only, so results do not depend on how fast the machine is.
void RunFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Frame(kFrame);
}

// Expected counts follow from the settings: 10 at once plus 60 a second for half a second is 40,
// and bursts of 5 at 0, 0.4 and 0.8 seconds make 15 within one second. Cases with 0 frames show
// that the burst happens on activation itself.
TEST(Particles, BurstsAndSteadyRatesEmitTheRightCounts) {
  struct Case {
    const char* label;
    int burst;
    float rate, duration;
    bool loop;
    int capacity, frames, expected;
    // Last and with a default, so that the other rows can leave it out and burst just once.
    float burstInterval = 0;
  } cases[] = {
      {"a burst at once", 25, 0, 1, false, 200, 0, 25},
      {"30 a second for a second", 0, 30, 5, false, 200, 60, 30},
      {"a burst then a stream", 10, 60, 5, false, 200, 30, 40},
      {"the stream stops after its duration", 0, 30, 0.5f, false, 200, 120, 15},
      {"a loop keeps going", 0, 30, 0.5f, true, 200, 120, 60},
      {"never more than the pool", 500, 0, 1, false, 64, 0, 64},
      {"bursts repeat at their interval", 5, 0, 1, false, 200, 60, 15, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    ParticleEmitter& e = AddEmitter(world, [&](ParticleEmitter& p) {
      p.burstCount = c.burst;
      p.rate = c.rate;
      p.duration = c.duration;
      p.loop = c.loop;
      p.maxParticles = c.capacity;
      p.burstInterval = c.burstInterval;
    });
    RunFrames(world, c.frames);
    EXPECT_EQ(e.particleCount(), c.expected);
  }
}

// A life of 0.5 seconds is 30 frames. The checks fall at 29 and 31, because rounding could tip the
// sum either way at exactly 30.
TEST(Particles, DieAtTheEndOfTheirLifeInGameOrRealTime) {
  World world;
  ParticleEmitter& e = AddEmitter(world, [](ParticleEmitter& p) {
    p.burstCount = 8;
    p.lifetime = 0.5f;
    p.duration = 0.25f;
  });
  RunFrames(world, 29);
  EXPECT_EQ(e.particleCount(), 8);
  RunFrames(world, 2);
  EXPECT_EQ(e.particleCount(), 0);
  RunFrames(world, 1);
  EXPECT_FALSE(e.isPlaying()) << "a finished burst stops playing";

  // Paused game: game-time particles hold still, real-time ones carry on.
  World paused;
  ParticleEmitter& game = AddEmitter(paused, [](ParticleEmitter& p) {
    p.burstCount = 1;
    p.lifetime = 0.25f;
  });
  ParticleEmitter& real = AddEmitter(paused, [](ParticleEmitter& p) {
    p.burstCount = 1;
    p.lifetime = 0.25f;
    p.useRealTime = true;
  });
  // Set after both emitters have burst. 30 frames are then half a second of real time, twice a
  // particle's life, and no game time at all.
  paused.SetTimeScale(0);
  RunFrames(paused, 30);
  EXPECT_EQ(game.particleCount(), 1);
  EXPECT_EQ(real.particleCount(), 0);
}

// With no spread and a single speed, all 50 particles follow one path. After a second they are 3
// units to the right and 10 / 2 = 5 units down. Moving in 60 steps can shift the fall by about a
// sixtieth, 0.08, which the tolerance of 0.2 allows for.
TEST(Particles, FlyInTheirConeAndFallWithGravity) {
  World world;
  ParticleEmitter& e = AddEmitter(world, [](ParticleEmitter& p) {
    p.burstCount = 50;
    p.direction = 0;
    p.spread = 0;
    p.speedMin = p.speedMax = 3;
    p.gravity = {0, -10};
  });
  RunFrames(world, 60);
  // Drawn positions tell where they are: all at x = 3, fallen about 5 units.
  RecordingRenderer r;
  // The picture is needed only for drawing; the particles have moved without it.
  e.sprite = "dot";
  RenderSystem::Of(world).DrawFrame(r);
  ASSERT_EQ(r.calls.size(), 50u);
  for (const auto& call : r.calls) {
    // Goes back from the drawn rectangle's centre to the world. A default CameraView fits because
    // this world has no camera of its own.
    Vec2 design = Viewport(1920, 1280).WindowToDesign({call.x + call.w / 2, call.y + call.h / 2});
    Vec2 at = CameraView{}.DesignToWorld(design);
    EXPECT_NEAR(at.x, 3, 0.01);
    EXPECT_NEAR(at.y, -5, 0.2);
  }
}

// At 10 pictures a second each one lasts 6 frames of 1/60 s: "b" from 6, "c" from 12, and the end
// at 18. A loop therefore shows "a" again at 19.
TEST(FrameAnimation, ShowsEachFrameForOneFpsStepThenActsAtTheEnd) {
  struct Case {
    const char* label;
    bool loop;
    SpriteAnimation::EndAction atEnd;
    int frames;           // frames of 1/60 s after the first update
    const char* picture;  // what the sprite shows then
    bool active, destroyed;
  } cases[] = {
      {"first frame at once", false, SpriteAnimation::EndAction::None, 0, "a", true, false},
      {"second after a tenth", false, SpriteAnimation::EndAction::None, 6, "b", true, false},
      {"just before the third", false, SpriteAnimation::EndAction::None, 11, "b", true, false},
      {"third after two tenths", false, SpriteAnimation::EndAction::None, 12, "c", true, false},
      {"a one-shot stays on its last", false, SpriteAnimation::EndAction::None, 40, "c", true, false},
      {"a loop comes round again", true, SpriteAnimation::EndAction::None, 19, "a", true, false},
      {"disable hides the object", false, SpriteAnimation::EndAction::Disable, 18, "c", false, false},
      {"destroy removes it", false, SpriteAnimation::EndAction::Destroy, 18, "c", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    SpriteRenderer& sr = AddSprite(world, "Anim", {0, 0, 0}, "");
    // Switched off until the animation has its settings, since activation starts it.
    sr.gameObject().SetActive(false);
    auto* anim = sr.gameObject().AddComponent<SpriteAnimation>();
    anim->frames = {"a", "b", "c"};
    anim->fps = 10;
    anim->loop = c.loop;
    anim->atEnd = c.atEnd;
    // Turns false once the object is destroyed, which makes it the one thing that can still be
    // asked about afterwards.
    Ref<GameObject> ref(&sr.gameObject());
    sr.gameObject().SetActive(true);
    EXPECT_EQ(sr.sprite, "a");
    RunFrames(world, c.frames);
    ASSERT_EQ(static_cast<bool>(ref), !c.destroyed);
    // The sprite went with its object, so sr must not be touched any more; picture and active mean
    // nothing in that row.
    if (!ref) continue;
    EXPECT_EQ(sr.sprite, c.picture);
    EXPECT_EQ(ref->activeSelf(), c.active);
  }
}

// Half a second is 30 frames. Both objects must still exist after 1 + 28 = 29 and be gone after
// 32. The second is hidden after its first frame, so nearly all of its time runs while it is
// inactive.
TEST(Lifetime, RemovesItsObjectAfterItsSecondsEvenWhileInactive) {
  World world;
  GameObject& a = world.CreateObject("Spark");
  a.AddComponent<Lifetime>()->seconds = 0.5f;
  GameObject& b = world.CreateObject("Hidden");
  b.AddComponent<Lifetime>()->seconds = 0.5f;
  Ref<GameObject> spark(&a), hidden(&b);
  RunFrames(world, 1);
  b.SetActive(false);
  RunFrames(world, 28);
  EXPECT_TRUE(spark);
  EXPECT_TRUE(hidden);
  RunFrames(world, 3);
  EXPECT_FALSE(spark);
  EXPECT_FALSE(hidden);
}

// ---------------------------------------------------------------- a real frame

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffffu;
}

// Compares red, green and blue one by one, each within 2 of 255. On the packed number, one step of
// red would count as 65536.
void ExpectNear(Uint32 actual, Uint32 expected, const char* where) {
  for (int shift : {16, 8, 0}) {
    int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
    EXPECT_LE(std::abs(a - e), 2) << where << ": got #" << std::hex << actual << ", expected #" << expected;
  }
}

TEST(HeadlessScreenshot, DrawsSpritesBarsAndTextIntoAPng) {
  FixtureAssets assets;
  World world;
  engine::SceneManager::LoadSceneNow(world, "RenderFixture");
  AppOptions options;
  options.windowWidth = 960;  // 16:9: bars of 75 px left and right, scale 0.421875
  options.windowHeight = 540;
  PresentationHooks& hooks = PresentationHooks::Install(world, options);
  // Filled in by the overlay pass when the frame is drawn, and read back below to know where to
  // look for text. The pass keeps a reference to it, so it has to outlive the drawing.
  SDL_Rect textBox{};
  RenderSystem::Of(world).AddOverlayPass([&](Renderer& r) {
    TextStyle style;
    style.size = 120;
    style.color = {1, 1, 1, 1};
    TextureView t = r.Text("Moon", style);
    Vec2 at = r.viewport().DesignToWindow({1100, 900});
    // Text comes back measured in window pixels, so only its position goes through the viewport.
    textBox = {static_cast<int>(at.x), static_cast<int>(at.y), t.width, t.height};
    r.Draw(t, at.x, at.y, static_cast<float>(t.width), static_cast<float>(t.height), 0, false, false, {1, 1, 1, 1});
  });
  world.Frame(kFrame);

  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  std::string file =
      (std::filesystem::temp_directory_path() / ("moonbroom-render-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_EQ(hooks.Shot(file), "ok");
  EXPECT_EQ(Renderer::Current(), nullptr) << "a headless shot leaves no renderer behind";
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks a format to suit the file, while PixelAt reads ARGB8888, so the picture is
  // converted first.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
  ASSERT_EQ(shot->w, 960);
  ASSERT_EQ(shot->h, 540);

  // The argument is the scene's background, 0x204060, from which the colour of the bars is worked
  // out.
  Color bar = RenderSystem::BarColor({0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1});
  auto hex = [](Color c) {
    // Rounded, not cut off: 32 / 255 x 255 can come out just under 32 as a float.
    auto b = [](float v) { return static_cast<Uint32>(std::lround(v * 255)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
  };
  ExpectNear(PixelAt(shot, 480, 270), 0xff0000, "the red sprite at the centre");
  // World (-6, 4) is design (360, 240); then 75 + 360 x 0.421875 = 226.9 and 240 x 0.421875 =
  // 101.3. The next check looks at (6, 4), 1560 design pixels across, and expects bare background
  // there.
  ExpectNear(PixelAt(shot, 227, 101), 0x0000ff, "the blue sprite at (-6, 4)");
  ExpectNear(PixelAt(shot, 733, 101), 0x204060, "nothing behind the camera plane");
  ExpectNear(PixelAt(shot, 20, 270), hex(bar), "the left bar");
  ExpectNear(PixelAt(shot, 950, 10), hex(bar), "the right bar");
  ExpectNear(PixelAt(shot, 100, 500), 0x204060, "the viewport's background");

  // Still zero if the overlay pass had not run, in which case the count below would prove nothing.
  ASSERT_GT(textBox.w, 0) << "the text was rendered";
  // Counts pure white only, so the blended edges of the letters are left out; a twentieth of the
  // box is enough. The loops also stop at the edge of the shot, in case the text runs past it.
  int white = 0;
  for (int y = textBox.y; y < textBox.y + textBox.h && y < shot->h; ++y)
    for (int x = textBox.x; x < textBox.x + textBox.w && x < shot->w; ++x)
      if (PixelAt(shot, x, y) == 0xffffff) ++white;
  EXPECT_GT(white, textBox.w * textBox.h / 20) << "text pixels in its box";
  SDL_FreeSurface(shot);

  // rfind with position 0 can match only at the start, so this asks whether the answer begins with
  // "error ".
  EXPECT_EQ(hooks.Shot("/no/such/folder/shot.png").rfind("error ", 0), 0u) << "a bad file is an error answer";
}

}  // namespace
