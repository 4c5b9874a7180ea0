/*
 * Carries out the running game's screen: the frame's drawing, the update after each turn, keys,
 * wheel zoom, cycling through units and the hooks the gestures call. TurnFeedback shares the
 * screen's particles, back_color and a placement that puts units where the world drawer shows
 * them. Keys go through one static table, wheel steps change the zoom, and every other event goes
 * to PointerDispatch with the event list, the popup and PlayInteractions.
 */
#include "client/screens/play_screen.h"

#include <cstdio>
#include <cstdlib>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/effects/stars.h"
#include "client/effects/thin_additions.h"
#include "client/interactions/pointer_dispatch.h"
#include "client/notices/event_boxes.h"
#include "client/notices/tips.h"
#include "client/popups/popup.h"
#include "client/process/settings.h"
#include "client/shell/services.h"
#include "client/world/camera.h"
#include "client/world/unit_motion.h"
#include "client/world/world_drawer.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/resources.h"
#include "game/rich_text.h"
#include "game/rules.h"
#include "game/sight.h"
#include "game/story.h"
#include "game/turn.h"
#include "game/unit.h"

namespace {

// Units are placed where the world drawing shows them: part of the way along their step.
class DrawnUnitPlacement : public UnitPlacement {
 public:
  explicit DrawnUnitPlacement(const Camera& camera) : camera(camera) {}
  // Both values come from the camera's view at the turn's tick; if either is missing the unit
  // counts as unplaced and position and angle are left as they were.
  bool place(Unit& unit, GameTurn& turn, PositionF& position, double& angle) override {
    std::optional<PositionF> at = logic_position(unit, turn.tick, camera);
    std::optional<double> turned = visible_angle(unit, turn.tick, camera);
    if (!at || !turned) return false;
    position = *at;
    angle = *turned;
    return true;
  }
  const Camera& camera;
};

std::int64_t truncated(double value) { return static_cast<std::int64_t>(value); }

}  // namespace

// Members are built in declaration order, so camera exists before event_list and world take it,
// and particles, back_color and placement exist before feedback takes references to them.
PlayScreen::PlayScreen(Services& services, Display* display, DrawingImages* assets, Game* game, Nation* local_nation,
                       ClientSettings* settings)
    : assets(assets),
      game(game),
      camera(new Camera(display)),
      local_nation(local_nation),
      settings(settings),
      event_list(new EventBoxList(display, assets->font, game, camera)),
      services(services),
      tipper(new Tipper(game, local_nation)),
      world(new WorldDrawer(display, assets, camera, game)),
      placement(new DrawnUnitPlacement(*camera)),
      feedback(new TurnFeedback(*game, particles, *assets, *camera, back_color, *placement)) {
  game->local_nation = local_nation;
}

void PlayScreen::draw(Display& display) {
  GameTurn& turn = *game->last_turn;
  // A true return means feedback drew the whole frame, so the rest is skipped.
  if (feedback->frame_start(display)) return;  // the white frame of a detonation
  double w = static_cast<double>(display.width()), h = static_cast<double>(display.height());
  if (stars == nullptr) {
    stars = new StarSet(assets, &display);
    // One star per 2400 window pixels of the first frame's display, so 1920 by 1080 gives 864
    // stars.
    stars->add_random(display.width() * display.height() / 2400);
  }
  // Fades a detonation's white by 0.1 per frame, back to black after about ten frames.
  if (back_color > 0.0) back_color -= 0.1;
  display.clear(back_color, back_color, back_color);

  // The world pass draws into the camera's view; the viewport goes back to the full window before
  // the popup and the event list.
  display.set_viewport(0, 0, camera->view_width(), camera->view_height());
  draw_stars(display, turn.tick);
  Opengles1Image* sun = assets->sun();
  // Dividing by the zoom keeps the sun's window size fixed, as for the stars; its position moves
  // by a fiftieth of the camera offset, so it drifts slowly as the view pans.
  sun->set_scale(0.5 / camera->zoom);
  // As a disc: the image's corners are transparent and its outer 4% of radius adds less than two
  // levels of red, so blending them would only cost.
  display.blit_ring(sun, static_cast<double>(camera->dx) / 50.0, static_cast<double>(camera->dy) / 50.0, 0,
                    sun_shown_fraction, 64);
  world->draw_atmospheres();
  // Set before the planets are drawn: the region the gesture's panel covers, or none when no
  // gesture is running.
  world->panel_keep_out = current_interaction != nullptr ? current_interaction->covers(*camera) : std::nullopt;
  world->draw_planets();
  world->draw_units();
  world->draw_projectiles();
  feedback->gun_shots(display);
  draw_particles(display, turn);
  if (current_interaction != nullptr) draw_interaction(display);

  display.set_viewport(0, 0, w, h);
  if (popup != nullptr) {
    popup->left = 32;
    popup->top = 32;
    popup->draw(display);
  }
  event_list->draw(display);
}

void PlayScreen::draw_stars(Display& display, std::int64_t tick) {
  double zoom = camera->zoom;
  for (Star& star : stars->stars) {
    star.image->set_scale(0.5 / zoom * star.scale * star.twinkle(tick));
    // Stars keep their window pixels at every zoom.
    const PositionF at = camera->view_of_window(star.position.x, star.position.y);
    display.blit_rotated(star.image, at.x, at.y, 0);
  }
}

void PlayScreen::draw_particles(Display& display, GameTurn& turn) {
  // Each particle is tinted white at its own opacity for this turn; the colour is reset after the
  // loop so that later blits are not faded.
  for (ParticlesIterator walk = particles.iterator(turn); walk.is_ok(); walk.next()) {
    Particle* particle = walk.item();
    display.color(1, 1, 1, particle->opacity(turn));
    PositionF at = camera->logic_to_screen_f(particle->position);
    display.blit_rotated(particle->image, at.x, at.y, particle->angle);
  }
  display.reset_color();
}

void PlayScreen::update_from_turn(GameTurn* turn) {
  // Feedback comes after the thin additions and the event list. Held direction keys then pan by
  // arrow_d per turn: left held for four turns adds 100 to dx, and left with right cancels out.
  add_thin_additions(*turn);
  notify_event_list(*turn);
  feedback->after_turn(*turn);
  if (camera_move_left) camera->dx += arrow_d;
  if (camera_move_right) camera->dx -= arrow_d;
  if (camera_move_up) camera->dy += arrow_d;
  if (camera_move_down) camera->dy -= arrow_d;
}

bool PlayScreen::input(InputEvent* event) {
  // Keys go to the table, wheel steps (buttons 4 and 5) to the zoom, and any other event to the
  // pointer dispatch.
  if (auto* key = dynamic_cast<KeyEvent*>(event)) return key_input(*key);
  if (auto* button = dynamic_cast<PointerButtonEvent*>(event))
    if (button->button == 4 || button->button == 5) return wheel_input(*button);
  return pointer_dispatch(event);
}

// Each act passes &keys[i] with its own index, which ties its notification box to that entry;
// moving an entry means changing the index in its lambda.
const PlayScreen::KeyUse PlayScreen::keys[] = {
    {"g", "god mode: every lot shown", false,
     [](PlayScreen& screen, bool) {
       god_see_everything = !god_see_everything;
       screen.add_notification_box(std::string(god_see_everything ? "Activated" : "Disactivated") + " god mode",
                                   &keys[0]);
     },
     nullptr},
    {"m", "200 wood and 200 food into each colony", false,
     [](PlayScreen& screen, bool) {
       Story& story = *screen.game->story;
       for (Colony* colony : screen.local_nation->colonies) {
         colony->wares.add(RRC(story.wood(), 200));
         colony->wares.add(RRC(story.food()->alternatives.front(), 200));
       }
       screen.add_notification_box("Gave resources to all colonies", &keys[1]);
     },
     nullptr},
    {"h", "hint popups on and off", false,
     [](PlayScreen& screen, bool) {
       ClientSettings& settings = *screen.settings;
       settings.show_hints = !settings.show_hints;
       screen.add_notification_box(std::string(settings.show_hints ? "Showing" : "Hiding") + " hint popups", &keys[2]);
     },
     nullptr},
    {"f", "the effects' sound off and on", false,
     [](PlayScreen& screen, bool) {
       ClientSettings& settings = *screen.settings;
       // Any nonzero level, such as 40, goes to 0; zero goes back to 100.
       settings.sound_fx_level = settings.sound_fx_level > 0 ? 0 : 100;
       screen.add_notification_box("FX Volume set to " + std::to_string(settings.sound_fx_level) + "%", &keys[3]);
     },
     nullptr},
    {"escape", "the main menu", false, [](PlayScreen& screen, bool) { screen.services.open_main_menu(); }, nullptr},
    {"f12", "the state printout", false, [](PlayScreen& screen, bool) { screen.print_state(); },
     [] { return std::getenv("VELMORA_STATE_KEY") != nullptr; }},
    {"space", "centre on the next unit", false, [](PlayScreen& screen, bool) { screen.center_on_next_unit(); },
     nullptr},
    {"left", "pan left", true, [](PlayScreen& screen, bool down) { screen.camera_move_left = down; }, nullptr},
    {"a", "pan left", true, [](PlayScreen& screen, bool down) { screen.camera_move_left = down; }, nullptr},
    {"right", "pan right", true, [](PlayScreen& screen, bool down) { screen.camera_move_right = down; }, nullptr},
    {"d", "pan right", true, [](PlayScreen& screen, bool down) { screen.camera_move_right = down; }, nullptr},
    {"up", "pan up", true, [](PlayScreen& screen, bool down) { screen.camera_move_up = down; }, nullptr},
    {"w", "pan up", true, [](PlayScreen& screen, bool down) { screen.camera_move_up = down; }, nullptr},
    {"down", "pan down", true, [](PlayScreen& screen, bool down) { screen.camera_move_down = down; }, nullptr},
    {"s", "pan down", true, [](PlayScreen& screen, bool down) { screen.camera_move_down = down; }, nullptr},
};

bool PlayScreen::key_input(KeyEvent& key) {
  // The first entry with the key's name whose in_use check passes decides; an entry switched off
  // by in_use is skipped, so F12 without its switch ends at the unknown-key printout.
  for (const KeyUse& use : keys) {
    if (key.name != use.name || (use.in_use != nullptr && !use.in_use())) continue;
    if (use.held || key.is_down) {
      use.act(*this, key.is_down);
      return true;
    }
    // The release of a key that acts on its press goes on without a line.
    return pointer_dispatch(&key);
  }
  std::printf("Unknown SDL key input \"%s\"\n", key.name.c_str());
  return pointer_dispatch(&key);
}

bool PlayScreen::wheel_input(PointerButtonEvent& button) {
  // A step that would leave the bounds is not taken: the view stays as it was.
  std::int64_t dx = camera->dx, dy = camera->dy;
  double zoom = camera->zoom;
  // The first argument is true only for button 4, and the zoom is taken about the pointer's pixel,
  // so dx and dy may change too; that is why all three were saved.
  camera->zoom_at(button.button == 4, Position(truncated(button.x), truncated(button.y)));
  if (camera->zoom < min_zoom || camera->zoom > max_zoom) {
    camera->dx = dx;
    camera->dy = dy;
    camera->zoom = zoom;
  }
  // Always taken, so wheel steps never reach the pointer dispatch, even when refused.
  return true;
}

void PlayScreen::clear_interaction() {
  current_interaction = nullptr;
  if (settings->show_hints) show_tip();
}

Unit* PlayScreen::get_next_unit() {
  Unit* first = nullptr;
  Unit* last = nullptr;
  Unit* after = nullptr;
  bool passed = false;
  // Only units with a walk node count. With units A, B, C, no last gives A, A gives B, B gives C,
  // and C gives C again; a last unit no longer listed gives C too.
  for (Unit* unit : local_nation->units) {
    if (unit->walk_node == nullptr) continue;
    if (first == nullptr) first = unit;
    last = unit;
    if (passed && after == nullptr) after = unit;
    if (unit == last_centered_unit) passed = true;
  }
  if (last_centered_unit == nullptr)
    last_centered_unit = first;
  else
    last_centered_unit = after != nullptr ? after : last;
  return last_centered_unit;
}

void PlayScreen::center_on_next_unit() {
  Unit* unit = get_next_unit();
  // Null when none of the nation's units stands on a walk node.
  if (unit == nullptr) return;
  camera->center_on(unit->walk_node->position, *camera->display);
}

void PlayScreen::add_cloud(Opengles1Image* image, Lot* lot, std::int64_t ttl) {
  feedback->add_cloud(image, lot, ttl, *game->last_turn);
}

void PlayScreen::draw_interaction(Display& display) { current_interaction->draw(display, *assets, *camera, *game); }

bool PlayScreen::pointer_dispatch(InputEvent* event) {
  // The popup is handed over only when it is a Popup; any other control there is passed as null.
  return pointer.dispatch(event, *event_list, dynamic_cast<Popup*>(popup), interactions);
}

void PlayScreen::add_notification_box(const std::string& text, const KeyUse* key) {
  event_list->add_message(to_o(text), key);
}

void PlayScreen::notify_event_list(GameTurn& turn) {
  for (GameEvent* event : turn.events) event_list->notify(event);
  event_list->check_overflow();
}

void PlayScreen::show_tip() {
  // Without a suggestion the popup already shown stays.
  if (std::optional<Tip> tip = tipper->suggestion()) popup = tip_popup(*tip, assets->font);
}

void PlayScreen::show_popup(const PopupContent* content) {
  popup = content != nullptr ? popup_for(*content, *game->story, assets->font) : nullptr;
}

// The gestures change the screen's own fields through these.
Game& PlayInteractions::game() { return *screen.game; }
Nation* PlayInteractions::local_nation() { return screen.local_nation; }
Camera& PlayInteractions::camera() { return *screen.camera; }
Interaction* PlayInteractions::current_interaction() { return screen.current_interaction; }
void PlayInteractions::set_current_interaction(Interaction* interaction) { screen.current_interaction = interaction; }
void PlayInteractions::clear_interaction() { screen.clear_interaction(); }
void PlayInteractions::show_popup(const PopupContent* content) { screen.show_popup(content); }
