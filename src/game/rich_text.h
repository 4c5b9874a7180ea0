// Rich text: the interface's text with pictures and links, as the catalogue writes its help texts
// and the client describes rules. Runs of plain characters, images, and links that show a label
// (characters, then an optional image) and open a rule's popup. The model only builds it; the
// client lays it out and draws it, and the images are the client's (the model never reads them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/attachments.h"
#include "game/rules.h"

// One piece of rich text: a run of characters, an image, or a link.
struct RichPiece {
  std::string text;                 // the characters of a run, or a link's label
  Opengles1Image* image = nullptr;  // an image; in a link, shown after its label
  const NamedRule* link = nullptr;  // a link opening this rule's popup
  bool operator==(const RichPiece&) const = default;

  bool is_image() const { return link == nullptr && image != nullptr; }
  // As many as the characters of a run; an image or a whole link is one.
  std::size_t items() const { return link != nullptr || image != nullptr ? 1 : text.size(); }
  // The items a link's label spans: its characters and its image.
  std::size_t label_items() const { return text.size() + (image != nullptr ? 1 : 0); }
};

class RichText {
 public:
  std::vector<RichPiece> pieces;
  // The characters as they read: links by their labels, an image as "#".
  std::string plain() const;
  // Characters, images and links, a link counting as one.
  std::size_t items() const;
  bool empty() const { return pieces.empty(); }
  RichText& operator+=(const RichText& other);
  RichText operator+(const RichText& other) const;
};

// The rich form of a plain text.
RichText to_o(const std::string& text);
// The rich form of a number, in decimal.
RichText to_o(std::int64_t number);
// The rich form of a rule without its picture: one link labelled with its name.
RichText to_o(const NamedRule* rule);
// An inline image.
RichText image_o(Opengles1Image* image);
// A link to the rule's popup that shows label and then, when there is one, the image.
RichText link_o(const NamedRule* rule, std::string label, Opengles1Image* image = nullptr);

// A template with numbered placeholders ("%" and one digit, the index of an argument from 0)
// and the number of arguments every use of it passes. Written in the program's source, a
// placeholder without its argument is refused when the program is compiled.
struct RichTemplate {
  consteval RichTemplate(const char* template_text, std::size_t argument_count)
      : text(template_text), arguments(argument_count) {
    for (const char* at = template_text; *at != '\0'; ++at)
      if (at[0] == '%' && at[1] >= '0' && at[1] <= '9') {
        if (static_cast<std::size_t>(at[1] - '0') >= argument_count) throw "a placeholder without its argument";
        ++at;
      }
  }
  const char* text;
  std::size_t arguments;
};

// The template with each placeholder replaced by its argument, as often as it appears; a
// percent sign before anything but a digit is a plain character. A placeholder whose index has
// no argument is a fault of the program: "%N not specified" on standard output, then it stops.
RichText build_o(std::string_view text, const std::vector<RichText>& arguments);
// The same, from a checked template; the arguments must be as many as it says.
RichText build_o(const RichTemplate& rich_template, const std::vector<RichText>& arguments);

// The lists of a collection: each element's form, after the prefix and, but for the last,
// before the separator.
template <class Collection, class Form>
RichText to_o_list_intern(const Collection& elements, Form form, const char* prefix, const char* separator) {
  RichText list;
  bool first = true;
  for (const auto& element : elements) {
    if (!first) list += to_o(separator);
    first = false;
    list += to_o(prefix);
    list += form(element);
  }
  return list;
}

// "a, b, c".
template <class Collection, class Form>
RichText to_o_list_inline(const Collection& elements, Form form) {
  return to_o_list_intern(elements, form, "", ", ");
}
// "- a", line break, "- b": no line break after the last.
template <class Collection, class Form>
RichText to_o_list_multiline(const Collection& elements, Form form) {
  return to_o_list_intern(elements, form, "- ", "\n");
}
// Rules by their names.
template <class Collection>
RichText to_o_list_multiline(const Collection& elements) {
  return to_o_list_multiline(elements, [](const NamedRule* rule) { return to_o(rule); });
}
template <class Collection>
RichText to_o_list_inline(const Collection& elements) {
  return to_o_list_inline(elements, [](const NamedRule* rule) { return to_o(rule); });
}
