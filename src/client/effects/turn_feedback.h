// What the player sees and hears of each turn: weapon sounds, the flash and debris of a nuclear
// detonation, gun shots, icons rising from units, the watch-tower bell, wares entering and
// leaving the player's buildings, and the clouds its buildings breathe. Client state only: the
// game never changes.
//
// The play screen calls it in three places of its frame: at the start (the sounds and the
// nuclear flash of the game's last turn, which may end the frame), in the middle, in the zoomed
// projection (the gun shots of the last turn), and after each turn it runs (the other effects).
// Every effect image becomes a particle of the play screen's store.
#pragma once

#include <cstdint>

#include "game/position.h"

class ViewMapping;
class Display;
class DrawingImages;
class Game;
class GameTurn;
class Lot;
class Nation;
class Opengles1Image;
class Particles;
class Sound;
class ThinGameTurn;
class Unit;

// Where a unit is drawn at a turn: its world position and its drawing angle (towards the centre
// of its planet, or the special angles of its move). The drawing of the world answers it; a
// unit it does not place has no effects.
class UnitPlacement {
 public:
  virtual ~UnitPlacement() = default;
  virtual bool place(Unit& unit, GameTurn& turn, PositionF& position, double& angle) = 0;
};

// The unit's walk node, facing its planet's centre: no smooth motion between nodes.
class StandingUnitPlacement : public UnitPlacement {
 public:
  bool place(Unit& unit, GameTurn& turn, PositionF& position, double& angle) override;
};

class TurnFeedback {
 public:
  // back_color is the play screen's background grey, which a detonation sets to white; view is
  // the play screen's camera.
  TurnFeedback(Game& game, Particles& particles, DrawingImages& assets, const ViewMapping& view, double& back_color,
               UnitPlacement& placement)
      : game(game), particles(particles), assets(assets), view(view), back_color(back_color), placement(placement) {}
  virtual ~TurnFeedback() = default;

  // Frame start: plays the sounds of the game's last turn. A nuclear detonation among its
  // events clears the display to white, spawns its shaft, clouds and debris, plays its sound
  // and answers true: the rest of the frame is not drawn and no later event of the turn is
  // heard.
  bool frame_start(Display& display);
  // The middle of the frame, in the zoomed projection: a streak for each gun shot of the last
  // turn, with its line and smoke particles.
  void gun_shots(Display& display);
  // After the turn just run: particles for the units' heals, training, ranks, hits, deaths and
  // falls that the local nation sees, the bell of its watch towers, the wares of its buildings
  // and the clouds they breathe.
  void after_turn(GameTurn& turn);

  // One cloud circling the lot's planet above the lot for ttl ticks, fading in and out.
  void add_cloud(Opengles1Image* image, Lot* lot, std::int64_t ttl, const ThinGameTurn& turn);

  // Every sound goes through here (at the settings' level); tests listen to it.
  virtual void play(Sound* sound);

  Game& game;
  Particles& particles;
  DrawingImages& assets;
  const ViewMapping& view;
  double& back_color;
  UnitPlacement& placement;

 private:
  friend class FrameStartSounds;
  friend class TurnParticles;
  // The 144 particles and the sound of a detonation at the lot.
  void nuclear_flash(Display& display, Lot* lot, const ThinGameTurn& turn);
};
