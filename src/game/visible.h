// A model object that the drawing side draws. The drawing itself belongs to the client, which
// the model never includes: the client draws through one VisibleVisitor (visible_visitor.h),
// whose entries default to the entry of the class's base, so a kind that draws like its base
// needs no entry of its own.
#pragma once

class VisibleVisitor;

class Visible {
 public:
  virtual ~Visible() = default;
  virtual void accept(VisibleVisitor& visitor) = 0;
};

// Declares the visitor entry of a drawable class. The entry is defined with the visitor, from
// the list in visible_list.h: a class declared here but missing from the list fails at the
// link ("undefined reference to Name::accept"); a listed class that is not declared fails to
// compile.
#define VELMORA_VISIBLE(Name) \
 public:                      \
  void accept(VisibleVisitor& visitor) override;
