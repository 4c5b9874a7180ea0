#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/game.h"
#include "game/hood.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"
#include "lib/numbers.h"

namespace {

// Two planets facing each other; Borea watches Aster's humans on the second one.
struct HoodTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* home = new Planet(Position(0, 0), 60);
  Planet* away = new Planet(Position(200, 0), 60);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  EntityRule human{"Human"};
  HoodResourceRule hood{"Hood", story.slot_wear};
  ResourceRule cap{"Cap", story.slot_wear};
  Lot* facing_away = nullptr;  // on home, looking at away
  Lot* facing_home = nullptr;  // on away, looking at home

  HoodTest() {
    set_up_world(game, &story, {home, away}, {aster, borea});
    facing_away = home->lot_at_angle(0);
    facing_home = away->lot_at_angle(PI);
  }

  Human* human_on(Lot* lot, ResourceRule* worn) {
    auto* unit = new Human();
    unit->rule = &human;
    unit->nation = aster;
    if (worn != nullptr) unit->resources.set(story.slot_wear, new RRC(worn, 1));
    unit->walk_on(lot->walk_nodes.front());
    return unit;
  }

  // The answer, and what the question printed.
  std::pair<bool, std::string> ask(Nation* nation, Unit* unit) {
    testing::internal::CaptureStdout();
    bool seen = nation->sees_unit(unit, game);
    return {seen, testing::internal::GetCapturedStdout()};
  }
};

TEST_F(HoodTest, AHoodedHumanIsSeenOnlyByEyesOnItsOwnPlanet) {
  borea->add_eyes_at(facing_away, Height::low(), Distance::far());
  ASSERT_TRUE(borea->sees(facing_home, Height::low()));
  ASSERT_FALSE(borea->sees_local(facing_home));

  struct Case {
    const char* name;
    ResourceRule* worn;
    bool seen;
    std::string printed;
  };
  for (const Case& c : {Case{"hooded", &hood, false, "HOOD sees local: false\n"},
                        Case{"bare-headed", nullptr, true, ""}, Case{"in a cap", &cap, true, ""}}) {
    auto [seen, printed] = ask(borea, human_on(facing_home, c.worn));
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(printed, c.printed) << c.name;
  }

  // An eye on its own planet finds the hooded human.
  borea->add_eyes_at(facing_home->next(), Height::low(), Distance::near());
  ASSERT_TRUE(borea->sees_local(facing_home));
  EXPECT_EQ(ask(borea, human_on(facing_home, &hood)), std::make_pair(true, std::string("HOOD sees local: true\n")));

  // Not seen at all: the local answer is printed all the same, before the lot is looked at.
  Lot* unwatched = home->lot_at_angle(PI);
  ASSERT_FALSE(borea->sees(unwatched, Height::low()));
  EXPECT_EQ(ask(borea, human_on(unwatched, &hood)), std::make_pair(false, std::string("HOOD sees local: false\n")));
  EXPECT_EQ(ask(borea, human_on(unwatched, nullptr)), std::make_pair(false, std::string()));
}

TEST_F(HoodTest, OwnUnitsAndUnitsOnNoNodeAreAlwaysSeen) {
  // Borea has no eye at all.
  Human* hooded = human_on(facing_home, &hood);
  EXPECT_EQ(ask(aster, hooded), std::make_pair(true, std::string())) << "own hooded human";
  EXPECT_EQ(ask(aster, human_on(facing_home, nullptr)), std::make_pair(true, std::string())) << "own human";
  hooded->walk_off();
  hooded->walk_node = nullptr;  // aboard a transport or inside a building
  EXPECT_EQ(ask(borea, hooded), std::make_pair(true, std::string())) << "a human on no node";
}

TEST_F(HoodTest, GodModeSeesEveryUnit) {
  god_see_everything = true;
  auto hooded = ask(borea, human_on(facing_home, &hood));
  auto bare = ask(borea, human_on(facing_home, nullptr));
  god_see_everything = false;
  EXPECT_EQ(hooded, std::make_pair(true, std::string("HOOD sees local: true\n")));
  EXPECT_TRUE(bare.first);
}

}  // namespace
