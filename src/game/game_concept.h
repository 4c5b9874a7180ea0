// Game concepts: short help texts on the general rules of the game, which the interface shows in
// popups, and the rich text they are written in: plain characters and links to rules.
#pragma once

#include <string>
#include <vector>

#include "game/rules.h"

class Story;

// A run of rich text: plain characters, or a link labelled with a rule's name that opens the
// rule's popup.
struct RichPiece {
  std::string text;
  const NamedRule* link = nullptr;  // none: plain characters
  bool operator==(const RichPiece&) const = default;
};

class RichText {
 public:
  std::vector<RichPiece> pieces;
  // The characters as they read, links by their labels.
  std::string plain() const;
  RichText& operator+=(const RichText& other);
};

// The rich form of a plain text.
RichText to_o(const std::string& text);
// The rich form of a rule: one link labelled with its name.
RichText to_o(const NamedRule* rule);
// The text with each "%" and one digit N replaced by the rich form argument N; every placeholder
// used must have its argument.
RichText build_o(const std::string& text, const std::vector<RichText>& arguments);

// One element a line, each "- " and the element's rich form, as the collection holds them now.
template <class Collection>
RichText to_o_list_multiline(const Collection& elements) {
  RichText list;
  bool first = true;
  for (const auto* element : elements) {
    if (!first) list += to_o("\n");
    first = false;
    list += to_o("- ");
    list += to_o(element);
  }
  return list;
}

// One concept, explained in a popup; made, it joins its story's concepts.
class GameConcept : public NamedRule {
 public:
  GameConcept(std::string name, RichText description, Story* story);
  void init();

  RichText description;
  Story* story;
};
