/*
 * Builds and joins rich text. The small constructors make plain runs, images and links. Joining
 * merges neighbouring plain runs. build_o fills numbered templates: it cuts the text at each
 * placeholder and appends the run before it, then that argument.
 */
#include "game/rich_text.h"

#include <cstdio>
#include <utility>

#include "lib/fatal.h"

std::string RichText::plain() const {
  std::string characters;
  for (const RichPiece& piece : pieces) {
    characters += piece.text;
    // A link with an image shows its label and then its '#'.
    if (piece.image != nullptr) characters += '#';
  }
  return characters;
}

std::size_t RichText::items() const {
  std::size_t count = 0;
  for (const RichPiece& piece : pieces) count += piece.items();
  return count;
}

RichText& RichText::operator+=(const RichText& other) {
  for (const RichPiece& piece : other.pieces) {
    // Neighbouring plain runs read as one.
    const bool run = piece.link == nullptr && piece.image == nullptr;
    // Only a plain piece after a plain piece merges; a link or an image stays its own piece, so
    // items() still counts it as one.
    if (run && !pieces.empty() && pieces.back().link == nullptr && pieces.back().image == nullptr)
      pieces.back().text += piece.text;
    else
      pieces.push_back(piece);
  }
  return *this;
}

RichText RichText::operator+(const RichText& other) const {
  RichText sum = *this;
  sum += other;
  return sum;
}

RichText to_o(const std::string& text) {
  RichText rich;
  // An empty text adds no piece, so its rich form is empty.
  if (!text.empty()) rich.pieces.push_back({text, nullptr, nullptr});
  return rich;
}

RichText to_o(std::int64_t number) { return to_o(std::to_string(number)); }

RichText to_o(const NamedRule* rule) { return link_o(rule, rule->name); }

RichText image_o(Opengles1Image* image) {
  RichText rich;
  rich.pieces.push_back({"", image, nullptr});
  return rich;
}

RichText link_o(const NamedRule* rule, std::string label, Opengles1Image* image) {
  VASSERT(rule != nullptr);
  RichText rich;
  rich.pieces.push_back({std::move(label), image, rule});
  return rich;
}

RichText build_o(std::string_view text, const std::vector<RichText>& arguments) {
  RichText rich;
  std::size_t run_start = 0;
  // Stopping one short of the end keeps a final lone '%' as a plain character. Example: "a%0b"
  // with one argument yields "a", then the argument, then "b".
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%' || text[i + 1] < '0' || text[i + 1] > '9') continue;
    const std::size_t n = static_cast<std::size_t>(text[i + 1] - '0');
    if (n >= arguments.size()) {
      std::printf("%%%zu not specified\n", n);
      // Flushed so the message is out before the assertion stops the program.
      std::fflush(stdout);
      VASSERT(n < arguments.size());
    }
    rich += to_o(std::string(text.substr(run_start, i - run_start)));
    rich += arguments[n];
    ++i;
    run_start = i + 1;
  }
  rich += to_o(std::string(text.substr(run_start)));
  return rich;
}

RichText build_o(const RichTemplate& rich_template, const std::vector<RichText>& arguments) {
  VASSERT(arguments.size() == rich_template.arguments);
  return build_o(std::string_view(rich_template.text), arguments);
}
