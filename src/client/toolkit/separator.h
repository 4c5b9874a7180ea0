// An empty control that takes up room in a menu.
#pragma once

#include "client/toolkit/control.h"

class Separator : public Control {};
