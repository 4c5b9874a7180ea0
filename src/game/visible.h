// A model object that the drawing side draws. The drawing operation itself belongs to the
// client, which the model never includes, so the model only marks the objects.
#pragma once

class Visible {
 public:
  virtual ~Visible() = default;
};
