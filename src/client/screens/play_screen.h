// The screen of a running game. Each frame it paints the whole picture in a fixed order: the
// turn's sounds and the nuclear flash, the stars, the sun, the planets' atmospheres, the
// planets, the units, the projectiles, the gun shots, the particles and the gesture in
// progress in the zoomed projection; then, at window scale, the popup and the event list.
// After each turn it feeds the client state and spawns the turn's feedback. It owns the keys
// and the wheel (panning, zoom, the main menu, cycling through the player's units and the
// debugging and option keys, one table of them) and passes every other event on to the pointer
// dispatch.
//
// The pointer goes where pointer_dispatch.h says. A tip may follow each finished gesture.
#pragma once

#include <cstdint>
#include <string>

#include "client/effects/particles.h"
#include "client/effects/turn_feedback.h"
#include "client/interactions/interaction.h"
#include "client/interactions/pointer_dispatch.h"
#include "client/shell/screen.h"
#include "client/toolkit/control.h"

class Camera;
class ClientSettings;
class Display;
class DrawingImages;
class EventBoxList;
class Game;
class GameTurn;
class InputEvent;
class Interaction;
class KeyEvent;
class Nation;
class Opengles1Image;
class PlayScreen;
class PointerButtonEvent;
class Services;
class StarSet;
struct StatePrintout;
class Tipper;
class Unit;
class WorldDrawer;

// The play screen as the gestures see it. Its own object, as the gestures' accessors bear the
// names of the screen's fields.
class PlayInteractions : public InteractionScreen {
 public:
  explicit PlayInteractions(PlayScreen& screen) : screen(screen) {}
  Game& game() override;
  Nation* local_nation() override;
  Camera& camera() override;
  Interaction* current_interaction() override;
  void set_current_interaction(Interaction* interaction) override;
  void clear_interaction() override;
  void show_popup(const PopupContent* content) override;

  PlayScreen& screen;
};

// The part of the sun image drawn, as the radius of a circle about its middle in fractions of
// its width: the gradient fades to nothing at half the width, and its rays end well inside.
inline constexpr double sun_shown_fraction = 0.48;

class PlayScreen : public Screen {
 public:
  // Names the local nation in the game and makes the camera; the shell makes it the app's.
  PlayScreen(Services& services, Display* display, DrawingImages* assets, Game* game, Nation* local_nation,
             ClientSettings* settings);

  void draw(Display& display) override;
  void update_from_turn(GameTurn* turn) override;
  // The keys of the key table and the wheel; every other event goes on to the pointer dispatch.
  // A key the screen does not use is reported on standard output, on its press and its release.
  bool input(InputEvent* event) override;

  // Ends the gesture in progress; a tip may follow.
  void clear_interaction();
  // A cloud circling the lot's planet above the lot for ttl ticks.
  void add_cloud(Opengles1Image* image, Lot* lot, std::int64_t ttl);
  // What F12 prints (client/process/state_printout.h).
  StatePrintout state_printout() const;

  // The zoom stays within these: beyond, the projection's size truncates towards nothing and
  // pointer positions no longer match the picture.
  static constexpr double min_zoom = 0.05;
  static constexpr double max_zoom = 50.0;

  DrawingImages* assets;
  Game* game;
  Camera* camera;
  Nation* local_nation;
  ClientSettings* settings;
  Interaction* current_interaction = nullptr;
  StarSet* stars = nullptr;  // made on the first frame
  Control* popup = nullptr;  // shown at the top left
  EventBoxList* event_list;  // the notification boxes; the screen's one child control
  Unit* last_centered_unit = nullptr;

 private:
  friend class PlayInteractions;

  // One key the screen uses and what it does. A key that is held (the directions) acts on its
  // press and its release, any other on its press only; its release is taken silently.
  struct KeyUse {
    const char* name;  // SDL's key name
    const char* what;
    bool held;
    void (*act)(PlayScreen& screen, bool is_down);
    bool (*in_use)();  // whether the key is in use now; null: always
  };
  static const KeyUse keys[];

  bool key_input(KeyEvent& key);
  bool wheel_input(PointerButtonEvent& button);
  void draw_stars(Display& display, std::int64_t tick);
  void draw_particles(Display& display, GameTurn& turn);
  // The gesture in progress, drawn in the zoomed projection.
  void draw_interaction(Display& display);
  // The pointer dispatch (pointer_dispatch.h). Whether the event was taken.
  bool pointer_dispatch(InputEvent* event);
  // A notification box of the event list with the text, one box per key that gives them.
  void add_notification_box(const std::string& text, const KeyUse* key);
  // Offers the turn's events to the event list.
  void notify_event_list(GameTurn& turn);
  // Shows a gameplay tip, when the player's situation has one.
  void show_tip();
  // The popup of the content; none hides the popup.
  void show_popup(const PopupContent* content);
  // The next of the local nation's units standing on a walk node (stored as the last centred),
  // or null when it has none.
  Unit* get_next_unit();
  void center_on_next_unit();
  // With VELMORA_STATE_KEY set, F12 prints what the player's side of the game looks like, in
  // window pixels, so that a program driving the window knows where to point.
  void print_state() const;

  Services& services;
  Tipper* tipper;
  PlayInteractions interactions{*this};
  PointerDispatch pointer;
  Particles particles;
  double back_color = 0.0;  // grey of the background, 1 after a detonation, fading
  bool camera_move_left = false;
  bool camera_move_right = false;
  bool camera_move_up = false;
  bool camera_move_down = false;
  std::int64_t arrow_d = 25;  // pan per turn while a direction key is held, world units
  WorldDrawer* world;
  UnitPlacement* placement;
  TurnFeedback* feedback;
};
