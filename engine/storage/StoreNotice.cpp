#include "engine/storage/StoreNotice.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/services/Assets.h"
#include "engine/services/Settings.h"
#include "engine/storage/BrowserProgressSync.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr std::string_view kReasonMark = "{reason}";

const Settings::Section kProgress{"progress", {{"unsavedNotice", Settings::Kind::Text}}};
constexpr int kTextSize = 28;
constexpr float kTop = 14, kPadX = 28, kPadY = 10;  // design pixels
const Color kBackdrop{0.11f, 0.06f, 0.19f, 0.86f};
const Color kLetters{1, 0.86f, 0.55f, 1};

}  // namespace

StoreNotice::StoreNotice(PrefStore& store, std::string text) : store_(store), text_(std::move(text)) {}

StoreNotice& StoreNotice::Install(World& world, PrefStore& store) {
  // A folder of assets without settings (a test's own) shows the bare reason.
  std::string text = Assets::Find("settings.json") ? Settings::String("progress", "unsavedNotice") : "{reason}";
  if (text.find(kReasonMark) == std::string::npos)
    throw SettingsError("settings.json: field 'progress.unsavedNotice': expected a text with {reason} in it");
  auto& notice = world.AddSubsystem<StoreNotice>(store, std::move(text));
  UiSystem::Of(world).AddModalOverlay(&notice);
  return notice;
}

std::string StoreNotice::Text() const {
  // In a page the store's commits succeed in memory; the browser's write comes after.
  const std::string& reason =
      store_.unsavedReason().empty() ? BrowserProgressSync::WriteFailure() : store_.unsavedReason();
  if (reason.empty()) return {};
  std::string shown = text_;
  shown.replace(shown.find(kReasonMark), kReasonMark.size(), reason);
  return shown;
}

void StoreNotice::AfterUpdate(float, float) { store_.RetryIfDue(); }

// A strip at the top centre, above every canvas and ad, small enough to keep
// playing under it.
void StoreNotice::Draw(Renderer& r) {
  std::string shown = Text();
  if (shown.empty()) return;
  TextStyle style;
  style.size = kTextSize;
  style.color = kLetters;
  TextureView t = r.Text(shown, style);
  if (!t) return;
  const Viewport& v = r.viewport();
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  Vec2 top = v.DesignToWindow({Viewport::kDesignWidth / 2, kTop});
  const float padX = kPadX * v.scale(), padY = kPadY * v.scale();
  // The text keeps its texture size and only the padding follows the scale: at scale 1 a 400 by 30
  // text gets a 456 by 50 strip starting 228 left of the centre.
  r.FillRect(top.x - w / 2 - padX, top.y, w + 2 * padX, h + 2 * padY, kBackdrop);
  r.Draw(t, top.x - w / 2, top.y + padY, w, h, 0, false, false, Color{});
}

}  // namespace engine
