// Rich text as the model builds it: templates with numbered placeholders, sums, the two list
// forms and the plain form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rich_text.h"

namespace {

TEST(RichText, TemplatesFillEachPlaceholderWithItsArgument) {
  const std::vector<RichText> wood_food = {to_o("wood"), to_o("food")};
  struct Case {
    const char* text;
    std::string plain;
  };
  for (const Case& c : std::vector<Case>{{"%0 and %1", "wood and food"},
                                         {"%1%0", "foodwood"},
                                         {"no placeholder", "no placeholder"},
                                         {"50% off", "50% off"},
                                         {"%10", "food0"},
                                         {"%0%0 100%", "woodwood 100%"},
                                         {"", ""},
                                         {"%", "%"}})
    EXPECT_EQ(build_o(c.text, wood_food).plain(), c.plain) << c.text;
  // Plain runs join into one piece; an argument's link stays a piece of its own.
  NamedRule farm("Farm");
  RichText built = build_o("a %0 b", {to_o(&farm)});
  ASSERT_EQ(built.pieces.size(), 3u);
  EXPECT_EQ(built.pieces[1], (RichPiece{"Farm", nullptr, &farm}));
  EXPECT_EQ(build_o("x%0y", {to_o("-")}).pieces.size(), 1u);
}

TEST(RichTextDeathTest, APlaceholderWithoutItsArgumentStopsTheProgram) {
  // The line "%2 not specified" goes to standard output first, which the death test does not read.
  EXPECT_DEATH(build_o("%0 and %2", {to_o("a"), to_o("b")}), "Assert failed");
  // A checked template must be given as many arguments as it names.
  constexpr RichTemplate two{"%0 %1", 2};
  EXPECT_DEATH(build_o(two, {to_o("a")}), "Assert failed");
  EXPECT_EQ(build_o(two, {to_o("a"), to_o("b")}).plain(), "a b");
}

TEST(RichText, ListsSumsAndItems) {
  NamedRule a("a"), b("b"), c("c");
  const std::vector<const NamedRule*> abc = {&a, &b, &c}, none;
  EXPECT_EQ(to_o_list_inline(abc).plain(), "a, b, c");
  EXPECT_EQ(to_o_list_multiline(abc).plain(), "- a\n- b\n- c");
  EXPECT_EQ(to_o_list_multiline(abc).items(), 11u);  // 3 links, 2 x "- ", 2 line breaks
  EXPECT_TRUE(to_o_list_inline(none).empty());
  EXPECT_TRUE(to_o_list_multiline(none).empty());

  EXPECT_EQ((to_o("ab") + to_o("cd")).items(), 4u);
  // A link is one item whatever its label, and reads as its label.
  RichText linked = to_o("x") + link_o(&a, "Farm");
  EXPECT_EQ(linked.items(), 2u);
  EXPECT_EQ(linked.plain(), "xFarm");
  EXPECT_EQ(to_o(std::int64_t{-12}).plain(), "-12");
}

}  // namespace
