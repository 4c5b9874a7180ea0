// The build's assets decoded into the test window's textures, at scale 0.5 as the game loads them.
#pragma once

#include <string>

#include "client/doubles/folder_assets.h"
#include "client/test_screen.h"

class WindowAssets : public FolderAssets {
 public:
  WindowAssets() : FolderAssets(test_screen(), VELMORA_ASSET_DIR) {}
};
