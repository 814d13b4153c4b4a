// The store addresses the rate-us and more-games controls open.
#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "game/ads/RateUsAndMoreGames.h"
#include "tests/game/GameFixture.h"

using game::RateUsAndMoreGames;

namespace {

// Checks the address built for a store page and the one actually handed to the application to
// open. StoreAddress is tested alone with awkward identifiers, then the open calls are followed
// through to LastOpenedURL. The shared instance is cleared before each test, so Instance() starts
// without one.
class RateUsTest : public gametest::GameFixture {
 protected:
  RateUsTest() { RateUsAndMoreGames::instance.reset(); }
};

TEST_F(RateUsTest, TheIdentifierCannotChangeTheRestOfTheAddress) {
  struct Case {
    const char* id;
    const char* expectedQuery;
  } cases[] = {
      {"com.moonbroom.game", "?id=com.moonbroom.game"},
      {"a&b=c/../x", "?id=a%26b%3Dc%2F..%2Fx"},
      {"x?y#z %", "?id=x%3Fy%23z%20%25"},
      {"", "?id="},
  };
  // Left unescaped, '&' would start a second parameter and '#' would cut the query short. In
  // "a&b=c/../x" the '&' becomes %26, '=' %3D and each '/' %2F, while the dots stay.
  for (auto c : cases) {
    std::string address = RateUsAndMoreGames::StoreAddress("/store/apps/details", c.id);
    EXPECT_EQ(address, "https://store.example.org/store/apps/details" + std::string(c.expectedQuery)) << c.id;
  }
}

TEST_F(RateUsTest, OpensTheGamesPageAndTheDevelopersPage) {
  auto* rate = world.CreateObject("RateUsAndMoreGames").AddComponent<RateUsAndMoreGames>();
  rate->RateUsAndroid = "com.moonbroom.game";
  rate->OpenRateUs();
  EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example.org/store/apps/details?id=com.moonbroom.game");
  EXPECT_TRUE(Logged("Opening https://store.example.org/store/apps/details?id=com.moonbroom.game"));
  rate->OpenMoreGames();
  EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example.org/store/apps/dev?id=Moonbroom%20Games");
}

TEST_F(RateUsTest, WithoutASceneObjectTheFirstRequestCreatesOne) {
  // The instance created here has no identifier set, so the address ends right after "?id=".
  RateUsAndMoreGames::Instance()->OpenRateUs();
  EXPECT_NE(world.FindPath("RateUsAndMoreGames"), nullptr);
  EXPECT_EQ(engine::Application::LastOpenedURL(), "https://store.example.org/store/apps/details?id=");
}

}  // namespace
