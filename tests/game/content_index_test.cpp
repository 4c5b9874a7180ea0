/*
 * Checks the cross-references that rule init builds over the TestStory content. These cover which
 * meta resources a resource is an alternative to, which processes use or create it, which
 * buildings run each process, what upgrades into a building, and what each building and biome can
 * produce. Each test builds a fresh TestStory and compares whole vectors, so the expected order is
 * fixed as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/test_story.h"
#include "game/building.h"
#include "game/ecology.h"
#include "game/resources.h"

namespace {

using Processes = std::vector<ProcessRule*>;
using Buildings = std::vector<BuildingRule*>;
using Resources = std::vector<ResourceRule*>;

TEST(ContentIndexTest, ResourcesKnowWhatTheyStandForWhatUsesThemAndWhatMakesThem) {
  TestStory story;
  EXPECT_EQ(story.timber.alternative_to, (std::vector<MetaResourceRule*>{&story.material}));
  EXPECT_EQ(story.stone.alternative_to, (std::vector<MetaResourceRule*>{&story.material}));
  EXPECT_TRUE(story.grain.alternative_to.empty());
  // The air-or-timber input of Muddy names timber; the air alone of Filter names nothing.
  EXPECT_EQ(story.timber.used_for, (Processes{&story.saw, &story.muddy}));
  EXPECT_EQ(story.stone.used_for, (Processes{&story.forge}));
  EXPECT_EQ(story.timber.created_by, (Processes{&story.chop}));
  // Stone is a product of the saw process, so saw is what creates it.
  EXPECT_EQ(story.stone.created_by, (Processes{&story.saw}));
  EXPECT_EQ(story.ore.created_by, (Processes{&story.dig}));
  EXPECT_EQ(story.oil.created_by, (Processes{&story.dig}));
  EXPECT_TRUE(story.grain.used_for.empty());
}

TEST(ContentIndexTest, ProcessesKnowTheirBuildingsAndBuildingsWhatUpgradesIntoThem) {
  TestStory story;
  EXPECT_EQ(story.saw.buildings, (Buildings{&story.workshop}));
  // In construction order: the big field is made before the field that upgrades into it.
  EXPECT_EQ(story.reap.buildings, (Buildings{&story.big_field, &story.field}));
  EXPECT_EQ(story.chop.buildings, (Buildings{&story.lumber_camp}));
  EXPECT_EQ(story.hall.upgrade_from, (Buildings{&story.workshop}));
  EXPECT_EQ(story.big_field.upgrade_from, (Buildings{&story.field}));
  EXPECT_EQ(story.observatory.upgrade_from, (Buildings{&story.tower}));
  EXPECT_TRUE(story.workshop.upgrade_from.empty());
}

TEST(ContentIndexTest, WhatBuildingsAndFarmedLandsProduce) {
  TestStory story;
  // can_produce is read through to_vector in its stored order, so the ore mine gives ore before
  // oil.
  EXPECT_EQ(story.workshop.can_produce.to_vector(), (Resources{&story.stone}));
  EXPECT_EQ(story.field.can_produce.to_vector(), (Resources{&story.grain}));
  EXPECT_EQ(story.ore_mine.can_produce.to_vector(), (Resources{&story.ore, &story.oil}));
  EXPECT_TRUE(story.hut.can_produce.empty());
  // Not plannable: nothing, though its process yields grain.
  EXPECT_TRUE(story.big_field.can_produce.empty());
  EXPECT_TRUE(story.lumber_camp.can_produce.empty());

  EXPECT_EQ(story.meadow.can_produce.to_vector(), (Resources{&story.grain}));
  EXPECT_EQ(story.oasis.can_produce.to_vector(), (Resources{&story.grain}));
  // The lumber camp works the woods, but it is in no menu.
  EXPECT_TRUE(story.woods.can_produce.empty());
  EXPECT_TRUE(story.rocks.can_produce.empty());
}

// A process naming one resource several times is listed once per mention. Three inputs, one
// wrapped in AtmoOrRRC, give three used_for entries, and two products give two created_by entries.
TEST(ContentIndexTest, AProcessIsListedOncePerInputOrProductNamingTheResource) {
  ResourceRule sand("Sand");
  ProcessRule glaze("Glaze");
  glaze.input = {new RRC(&sand, 1), new AtmoOrRRC(new RRC(&sand, 2)), new RRC(&sand, 3)};
  glaze.product = {new RRC(&sand, 1), new RRC(&sand, 1)};
  // init fills the resource's lists, so it runs after input and product are set.
  glaze.init();
  EXPECT_EQ(sand.used_for, (Processes{&glaze, &glaze, &glaze}));
  EXPECT_EQ(sand.created_by, (Processes{&glaze, &glaze}));
}

}  // namespace
