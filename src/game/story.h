// The content root: every accessor to the catalogue that the game model needs. The one
// concrete catalogue answers all of them; features declare their accessors here, grouped.
#pragma once

#include <string>
#include <vector>

#include "game/rules.h"

class Story {
 public:
  virtual ~Story() = default;

  // --- Nations
  virtual std::vector<std::string> nation_names() const { VABSTRACT("nation_names"); }
};
