#include "game/game_concept.h"

#include <cctype>
#include <cstddef>
#include <utility>

#include "game/story.h"
#include "lib/fatal.h"

std::string RichText::plain() const {
  std::string characters;
  for (const RichPiece& piece : pieces) characters += piece.text;
  return characters;
}

RichText& RichText::operator+=(const RichText& other) {
  for (const RichPiece& piece : other.pieces) {
    // Neighbouring plain runs read as one.
    if (piece.link == nullptr && !pieces.empty() && pieces.back().link == nullptr)
      pieces.back().text += piece.text;
    else
      pieces.push_back(piece);
  }
  return *this;
}

RichText to_o(const std::string& text) {
  RichText rich;
  if (!text.empty()) rich.pieces.push_back({text, nullptr});
  return rich;
}

RichText to_o(const NamedRule* rule) {
  RichText rich;
  rich.pieces.push_back({rule->name, rule});
  return rich;
}

RichText build_o(const std::string& text, const std::vector<RichText>& arguments) {
  RichText rich;
  std::string run;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '0');
      VASSERT(n < arguments.size());
      rich += to_o(run);
      run.clear();
      rich += arguments[n];
      ++i;
      continue;
    }
    run += text[i];
  }
  rich += to_o(run);
  return rich;
}

GameConcept::GameConcept(std::string name, RichText description, Story* story)
    : NamedRule(std::move(name)), description(std::move(description)), story(story) {
  init();
}

void GameConcept::init() { story->game_concepts.add(this); }
