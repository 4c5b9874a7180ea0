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
