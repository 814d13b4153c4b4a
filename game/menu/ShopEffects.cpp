/*
 * Finds named children of shop items and plays sounds and short animations on them. Each animation
 * is a tween tied to the object it changes, and an earlier tween there is killed first, so quick
 * repeated taps don't leave two running against each other. The tweens run in real time. No
 * balance is written here; the coin count only reads it.
 */
#include "game/menu/ShopEffects.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"

namespace game::shop {
namespace {

using engine::Tweens;

constexpr float kSparkleSeconds = 0.6f;
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeWidth = 14;  // design px at the start of the shake
constexpr float kShakeSwings = 3;
constexpr float kCountSeconds = 0.6f;

}  // namespace

void PlaySound(std::string_view clip) { SoundManager::Instance()->PlaySfx(std::string(clip)); }

engine::GameObject* Child(const engine::GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  engine::Transform* found = parent->transform().Find(name);
  return found ? &found->gameObject() : nullptr;
}

engine::Text* ChildText(const engine::GameObject* parent, std::string_view name) {
  engine::GameObject* child = Child(parent, name);
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

void ShowOfferPrice(engine::Button* button, int price) {
  if (!button) return;
  engine::Text* text = ChildText(&button->gameObject(), "UpgradeAmountText");
  // A button without that named label falls back to the first text found under it.
  if (!text) text = button->gameObject().GetComponentInChildren<engine::Text>(true);
  if (text) text->SetText(std::to_string(price));
}

void Sparkle(engine::GameObject* item) {
  engine::GameObject* sparkle = Child(item, "Sparkle");
  if (!sparkle) return;
  Tweens::Kill(*sparkle);
  sparkle->SetActive(true);
  auto* image = sparkle->GetComponent<engine::Image>();
  Tweens::Value(
      *sparkle, 0, 1,
      [sparkle, image](float t) {
        // It pops up large and turns as it fades.
        float size = 0.4f + 1.1f * std::sin(t * std::numbers::pi_v<float> * 0.6f);
        // The size starts at 0.4, peaks at 1.5 when t is about 0.83 and ends near 1.45, turned by
        // 90 degrees.
        sparkle->transform().SetLocalScale({size, size, 1});
        sparkle->transform().SetLocalRotation(t * 90);
        if (image) image->color.a = 1 - t * t;
      },
      kSparkleSeconds)
      .SetRealTime(true)
      .OnComplete([sparkle] { sparkle->SetActive(false); });
}

void Refuse(engine::GameObject* price) {
  PlaySound("NotUpgradedSfx");
  ShakePrice(price);
}

void ShakePrice(engine::GameObject* price) {
  auto* rect = price ? price->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  Tweens::Kill(*price, true);  // a shake still running comes to rest first
  // Read only after the old shake has come to rest; taken in mid-swing, it would make the price
  // creep sideways with each refusal.
  float restX = rect->anchoredPosition.x;
  Tweens::Value(
      *price, 0, 1,
      [rect, restX](float t) {
        // Three full swings that shrink to nothing. At t = 1/12 the sine is 1 and the fade 11/12,
        // so the price stands about 12.8 to the right.
        float swing = std::sin(t * kShakeSwings * 2 * std::numbers::pi_v<float>) * (1 - t);
        rect->anchoredPosition.x = restX + kShakeWidth * swing;
      },
      kShakeSeconds)
      .SetRealTime(true);
}

void CountCoins(const std::vector<engine::Ref<engine::Text>>& texts, int from, int to) {
  for (const auto& ref : texts) {
    engine::Text* text = ref.get();
    if (!text) continue;
    engine::GameObject& holder = text->gameObject();
    Tweens::Kill(holder);
    text->SetText(std::to_string(from));
    // A balance changed meanwhile by something else (a reward, the test
    // coins) is shown as it is stored, and the count gives way to it.
    auto show = [text, to](float v) {
      // After a purchase from 500 to 300, a reward that makes the store 350 shows 350 at once.
      int stored = engine::Prefs::GetInt(keys::kTotalCoins);
      text->SetText(std::to_string(stored == to ? static_cast<int>(std::lround(v)) : stored));
    };
    Tweens::Value(holder, static_cast<float>(from), static_cast<float>(to), show, kCountSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetRealTime(true)
        .OnComplete([text] { text->SetText(std::to_string(engine::Prefs::GetInt(keys::kTotalCoins))); });
  }
}

}  // namespace game::shop
