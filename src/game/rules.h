// Roots of the rules model and of the content catalogue.
#pragma once

#include <string>

#include "lib/fatal.h"

// The root of every content rule.
class Rule {
 public:
  virtual ~Rule() = default;
};

// A content rule with a name: resources, processes, buildings, biomes, entity kinds, weapons ...
class NamedRule : public Rule {
 public:
  NamedRule() = default;
  explicit NamedRule(std::string name) : name(std::move(name)) {}
  std::string to_s() const { return name; }

  std::string name;
};

class Opengles1Image;

// A rule the client draws with one image (buildings, entity kinds, biome items, climates): the
// image is the client's, filled once per new game; the model never reads it.
class ImagedRule {
 public:
  virtual ~ImagedRule() = default;

  // --- Drawing (client)
  Opengles1Image* image = nullptr;

 protected:
  ImagedRule() = default;  // only mixed into rule classes
};

// An object governed by a rule. Each concrete class narrows the kind of rule it accepts through
// `rule_as`, so that a rule of another kind stops the program.
class Ruled {
 public:
  virtual ~Ruled() = default;
  Rule* rule = nullptr;

  template <class R>
  R* rule_as() const {
    return cast<R>(rule);
  }
};
