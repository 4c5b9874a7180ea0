/*
 * Builds and drives the ring menu for one of the player's buildings. MoreInteraction opens with an
 * empty top ring around the planet. take binds one building and asks each leaf type's add_to, in a
 * fixed order, to append its entries: process and drop rings, trade rings, housing units,
 * upgrades, demolition, recruit loadouts and exit. Pointer motion goes to point_rings, which shows
 * an entry's popup on hover or activation and hands a leaf to activate_from after the interaction
 * is cleared; a depressed event closes the menu. Each leaf's act pushes a new Order onto the local
 * nation's order list, and each draw tints entries that are off or unavailable.
 */
#include "client/interactions/building_menu.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/world/camera.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/spyglass.h"
#include "game/story.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/weapons.h"
#include "game/workers.h"

namespace {
constexpr double pi = std::numbers::pi;

// The screen must have a local nation; the order goes to the end of its list.
void give(InteractionScreen& screen, Order* order) { screen.local_nation()->orders.push_back(order); }

// Each alternative of a generic resource, or the resource itself.
template <class F>
void each_concrete(ResourceRule* rule, F&& f) {
  // Only one level is expanded: an alternative that is itself generic is passed on as it is.
  if (auto* meta = dynamic_cast<MetaResourceRule*>(rule)) {
    for (ResourceRule* alternative : meta->alternatives) f(alternative);
  } else {
    f(rule);
  }
}

// Draws with a tint, and clears it again.
void tinted(Display& display, bool tint, double r, double g, double b, const auto& draw) {
  // Without a tint the display's current colour is left as it was.
  if (tint) display.color(r, g, b, 1);
  draw();
  if (tint) display.reset_color();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The interaction

MoreInteraction::MoreInteraction(Planet* planet) : PlanetInteraction(planet) {
  // The top ring spans 60 to 160 beyond the surface; submenus made in take span 160 to 260.
  menu = new Menu(planet->radius + 60, planet->radius + 160, pi);
  selected_menu = menu;
}

MoreInteraction::MoreInteraction(Building* building, double x, double y, InteractionScreen& screen)
    : MoreInteraction(building->planet) {
  // A menu opened on a building binds it at once instead of waiting for the pointer.
  take(building, x, y, screen);
}

bool MoreInteraction::building_is_targettable(Building* building, InteractionScreen& screen) {
  // Buildings with no nation, or another nation's, never get the menu or its actions.
  return building->nation != nullptr && building->nation == screen.local_nation();
}

Opengles1Image* MoreInteraction::image(const DrawingImages& assets) const { return assets.more(); }

RingLayout MoreInteraction::layout(const Camera& camera) const {
  // The layout reaches past the outermost ring by menu_beyond_room.
  return ring_layout(camera, planet->position, static_cast<double>(planet->radius + 260) + menu_beyond_room);
}

void MoreInteraction::take(Building* building, double x, double y, InteractionScreen& screen) {
  // Only the first building is bound; later calls leave the built rings alone.
  if (target_ != nullptr) return;
  target_ = building;
  // A first lot at angle pi/2 gives 2pi - pi/2 + pi/4 = 7pi/4 as the anchor.
  double anchor = normalize_angle(2 * pi - building->lots.front()->angle + pi / 4);
  menu->anchor_angle = anchor;
  EntryBuild build{*menu, *building, *screen.game().story, anchor, planet->radius + 160, planet->radius + 260};
  // The order of these calls is the order of the entries on the top ring.
  ProcessMenuLeaf::add_to(build);
  TradeMenuLeaf::add_to(build);
  HousingUnitMenuLeaf::add_to(build);
  DirectUpgradeMenuLeaf::add_to(build);
  DirectDestroyMenuLeaf::add_to(build);
  RecruitMenuLeaf::add_to(build);
  ExitBuildingMenuLeaf::add_to(build);
  const double outer = static_cast<double>(menu->max_radius);
  // armed records whether the pointer was inside the top ring's outer radius when the building was
  // bound, and point_rings receives it with every move; comparing squares avoids a square root.
  armed = layout(screen.camera()).squared_distance(x, y) < outer * outer;
}

bool MoreInteraction::accept_event(InputEvent* event, const Position&, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr) return true;
  if (pointer->depressed()) {
    selected_menu = menu;
    screen.clear_interaction();
    return true;
  }
  if (target_ == nullptr) {
    // Opened from the planet's menu: the first of the player's buildings on the planet that the
    // held pointer comes over, as a press would take it, becomes the menu's.
    Building* building =
        building_under_press(screen.game(), screen.local_nation(), press_spot(screen.camera(), pointer->x, pointer->y));
    // A building on another planet is ignored, since the rings are centred on this one.
    if (building != nullptr && building->planet == planet) take(building, pointer->x, pointer->y, screen);
    return true;
  }
  RingStep step = point_rings(layout(screen.camera()), selected_menu, armed, pointer->x, pointer->y);
  // Hover and activation both show the entry's popup.
  if (step.kind == RingStep::Kind::hover || step.kind == RingStep::Kind::act) screen.show_popup(step.entry->popup());
  if (step.kind == RingStep::Kind::act) {
    screen.clear_interaction();
    step.entry->as_leaf()->activate_from(*this, screen);
  }
  return true;
}

void MoreInteraction::draw(Display& display, const DrawingImages& assets, const Camera& camera, Game&) {
  if (target_ == nullptr) return;
  // The marker is drawn on the surface over the middle of the building's lots.
  double m = half_angle(target_->lots.front()->angle, target_->lots.back()->angle);
  double radius = static_cast<double>(planet->radius);
  Position surface(planet->position.x + static_cast<std::int64_t>(radius * std::cos(m)),
                   planet->position.y + static_cast<std::int64_t>(radius * std::sin(m)));
  Position marker = camera.logic_to_screen(surface);
  display.blit_rotated(image(assets), static_cast<double>(marker.x), static_cast<double>(marker.y), m + pi / 2);
  draw_rings_in(display, assets, selected_menu, layout(camera), camera);
}

// ---------------------------------------------------------------------------------------------
// Rings and entries

Opengles1Image* ProcessMenu::image(const DrawingImages& assets) const { return assets.transform(); }
Opengles1Image* DropMenu::image(const DrawingImages& assets) const { return assets.drop(); }
Opengles1Image* TradeAwayMenu::image(const DrawingImages& assets) const { return assets.trade(); }
Opengles1Image* TradeInMenu::image(const DrawingImages& assets) const { return assets.trade_in(); }

// Checks ownership again at the moment of activation, not when the menu was built.
void BuildingMenuLeaf::activate_from(PlanetInteraction&, InteractionScreen& screen) {
  // It may have been captured since the press.
  if (MoreInteraction::building_is_targettable(building, screen)) act(screen);
}

const PopupContent* RulePopupLeaf::popup() {
  // The popup is built on first request and then reused; it carries only the rule, with empty
  // texts.
  if (!popup_) popup_ = PopupContent{popup_rule(), "", ""};
  return &*popup_;
}

void DirectDestroyMenuLeaf::add_to(EntryBuild& build) {
  // The building's rule name fills both the title and the body of the popup.
  const std::string& name = build.building.building_rule()->name;
  build.top.add(new DirectDestroyMenuLeaf(
      &build.building,
      PopupContent{nullptr, "Demolish " + name, "Dragging out across this entry demolishes\nthe " + name + ".\n"}));
}

const PopupContent* DirectDestroyMenuLeaf::popup() { return &names; }

Opengles1Image* DirectDestroyMenuLeaf::image(const DrawingImages& assets) const { return assets.destroy(); }

void DirectDestroyMenuLeaf::act(InteractionScreen& screen) {
  give(screen, new DestroyOrder(screen.local_nation(), building->planet, building));
}

void DirectUpgradeMenuLeaf::add_to(EntryBuild& build) {
  // One entry per upgrade target; whether it can upgrade is read once here and not refreshed while
  // the menu stays open.
  for (BuildingRule* next : build.building.building_rule()->upgradable_to)
    build.top.add(new DirectUpgradeMenuLeaf(&build.building, next, build.building.can_upgrade_to(next)));
}

Opengles1Image* DirectUpgradeMenuLeaf::image(const DrawingImages& assets) const { return assets.upgrade(); }
NamedRule* DirectUpgradeMenuLeaf::popup_rule() const { return upgrade_to; }

void DirectUpgradeMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                                 double cy) {
  // The upgrade icon sits 10 inward and the target's image 10 outward; only the target is greyed
  // when the upgrade is unavailable.
  draw_icon_at(display, image(assets), angle, radius - 10, cx, cy);
  tinted(display, !active, 0.5, 0.5, 0.5,
         [&] { draw_icon_at(display, upgrade_to->image, angle, radius + 10, cx, cy); });
}

void DirectUpgradeMenuLeaf::act(InteractionScreen& screen) {
  // An unavailable upgrade does nothing when activated.
  if (active) give(screen, new UpgradeBuildingOrder(screen.local_nation(), building, upgrade_to));
}

void RecruitMenuLeaf::add_to(EntryBuild& build) {
  Colony* colony = build.building.colony;
  Story& story = build.story;
  // Only a colony centre that belongs to a colony offers recruits.
  if (dynamic_cast<ColonyCenterBuildingRule*>(build.building.building_rule()) == nullptr || colony == nullptr) return;
  // Per slot: nothing, then each held item a recruit may take.
  OrderedMap<ItemSlot*, std::vector<ResourceRule*>> options;
  // Every slot starts with a null option, meaning the recruit takes nothing there.
  for (ItemSlot* slot : story.slots()) options.set(slot, {nullptr});
  for (const auto& [resource, count] : colony->wares) {
    // Resources with a zero count, with no slot, or with a slot the story does not list are
    // skipped.
    if (count == 0 || resource->slot == nullptr || !options.contains(resource->slot)) continue;
    // Weapons, spyglasses and applicable items count as equipment, and so does anything worn.
    bool equipment = dynamic_cast<WeaponRule*>(resource) != nullptr ||
                     dynamic_cast<SpyglassRule*>(resource) != nullptr ||
                     dynamic_cast<ApplicableItemRule*>(resource) != nullptr || resource->slot == story.slot_wear;
    if (!equipment) continue;
    for (auto& [slot, held] : options)
      if (slot == resource->slot) held.push_back(resource);
  }
  std::vector<ResourceRule*> carry, wear;
  // Only the carry and wear slots are used; options gathered for other slots are dropped.
  for (auto& [slot, held] : options) {
    if (slot == story.slot_carry) carry = held;
    if (slot == story.slot_wear) wear = held;
  }
  // A story that does not list a carry or wear slot still yields the single bare option there.
  if (carry.empty()) carry = {nullptr};
  if (wear.empty()) wear = {nullptr};
  // One entry per pair: two carried items and one wearable, plus the bare options, give 3 × 2 = 6
  // entries.
  for (ResourceRule* c : carry)
    for (ResourceRule* w : wear) {
      ResourcesSet equipment;
      // Each slot holds one item; is_on compares these sets with the colony's recruit loadouts.
      if (c != nullptr) equipment.set(story.slot_carry, new RRC(c, 1));
      if (w != nullptr) equipment.set(story.slot_wear, new RRC(w, 1));
      build.top.add(new RecruitMenuLeaf(&build.building, equipment, colony));
    }
}

Opengles1Image* RecruitMenuLeaf::image(const DrawingImages& assets) const { return human_icon(assets); }

bool RecruitMenuLeaf::is_on() const {
  // The entry is on when the colony already recruits with an equal set.
  for (const ResourcesSet& set : colony->recruit_equips)
    if (set == equipment) return true;
  return false;
}

void RecruitMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                           double cy) {
  // Unlike most entries, this one is greyed while it is on.
  tinted(display, is_on(), 0.5, 0.5, 0.5, [&] {
    draw_icon_at(display, image(assets), angle, radius, cx, cy);
    // The first item is drawn pi/20 to one side and any later ones pi/20 to the other, so a third
    // would cover the second.
    double shift = -pi / 20;
    for (const auto& [slot, rrc] : equipment) {
      draw_icon_at(display, rrc->rule->item_image, angle + shift, radius, cx, cy);
      shift = pi / 20;
    }
  });
}

void RecruitMenuLeaf::act(InteractionScreen& screen) {
  if (building->colony == nullptr) return;
  // The order turns the loadout on when it is off and off when it is on.
  give(screen, new RecruitOrder(building->colony, equipment, !is_on()));
}

void ExitBuildingMenuLeaf::add_to(EntryBuild& build) {
  // Only buildings with room for occupants get an exit entry.
  if (build.building.building_rule()->occupancy > 0) build.top.add(new ExitBuildingMenuLeaf(&build.building));
}

Opengles1Image* ExitBuildingMenuLeaf::image(const DrawingImages& assets) const { return human_icon(assets); }

void ExitBuildingMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                                double cy) {
  std::int64_t n = building->building_rule()->occupancy;
  if (n <= 0) return;
  auto occupants = static_cast<std::int64_t>(building->occupants.size());
  // One icon per place is fanned over pi/8 in total.
  double step = (pi / 8) / static_cast<double>(n);
  for (std::int64_t i = 0; i < n; ++i) {
    // For n = 3, step = pi/24 gives angles +pi/24, 0 and -pi/24; for n = 2 the half-step shift
    // centres them at +pi/32 and -pi/32.
    double a = angle - static_cast<double>(i - n / 2) * step;
    if (n % 2 == 0) a -= step / 2;
    // Places beyond the current occupants are drawn dark.
    tinted(display, i >= occupants, 0.2, 0.2, 0.2, [&] { draw_icon_at(display, image(assets), a, radius, cx, cy); });
  }
}

void ExitBuildingMenuLeaf::act(InteractionScreen& screen) {
  if (building->occupants.empty()) return;
  // The last occupant in the list is the one sent out.
  give(screen, new ExitBuildingOrder(screen.local_nation(), building, {building->occupants.back()}));
}

void HousingUnitMenuLeaf::add_to(EntryBuild& build) {
  // One entry per housing unit, in the housing's own order.
  if (auto* housing = dynamic_cast<Housing*>(&build.building))
    for (HousingUnit* unit : housing->units) build.top.add(new HousingUnitMenuLeaf(housing, unit));
}

Opengles1Image* HousingUnitMenuLeaf::image(const DrawingImages& assets) const { return human_icon(assets); }
bool HousingUnitMenuLeaf::is_on() const { return unit->tenant_is_in(); }

void HousingUnitMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                               double cy) {
  tinted(display, !is_on(), 0.5, 0.5, 0.5, [&] { draw_icon_at(display, image(assets), angle, radius, cx, cy); });
}

void HousingUnitMenuLeaf::act(InteractionScreen& screen) {
  // Nothing happens when the unit has no tenant or the tenant is out.
  if (unit->tenant == nullptr || !unit->tenant_is_in()) return;
  give(screen, new ExitBuildingOrder(screen.local_nation(), building, {unit->tenant}));
  std::printf("ExitBuildingOrder housing\n");
}

void ProcessMenuLeaf::add_to(EntryBuild& build) {
  Building* building = &build.building;
  const BuildingRule* rule = building->building_rule();
  // A building with no processes gets neither a process nor a drop ring.
  if (rule->processes.empty()) return;
  auto* processes = new ProcessMenu(build.inner, build.outer, build.anchor);
  auto* drops = new DropMenu(build.inner, build.outer, build.anchor);
  for (ProcessRule* process : rule->processes) {
    // A process whose first product is the story's human gets no entry on the process ring.
    bool makes_humans =
        !process->product.empty() && process->product.front() == static_cast<ProcessProduct*>(build.story.human);
    if (!makes_humans) processes->add(new ProcessMenuLeaf(building, process));
  }
  for (ProcessRule* process : rule->processes)
    for (ProcessProduct* product : process->product)
      if (auto* rrc = dynamic_cast<RRC*>(product)) drops->add(new DropMenuLeaf(building, rrc->rule));
  // Both rings are added even when a loop left one of them empty.
  build.top.add(processes);
  build.top.add(drops);
}

Opengles1Image* ProcessMenuLeaf::image(const DrawingImages& assets) const { return assets.transform(); }
NamedRule* ProcessMenuLeaf::popup_rule() const { return process; }

namespace {
// The icon of a process input: the item image of a counted resource (none when it has no
// image), the wind, or the wind-or-air image for an input that air or an item may supply.
Opengles1Image* ui_image(const DrawingImages& assets, Source* source) {
  if (auto* rrc = dynamic_cast<RRC*>(source)) return rrc->rule->item_image;
  if (auto* atmo = dynamic_cast<AtmoOrRRC*>(source)) return atmo->alt != nullptr ? assets.wind_or_air() : assets.wind();
  return nullptr;
}
}  // namespace

void ProcessMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                           double cy) {
  // An inactive process has its icon darkened.
  bool active = building->active_processes.contains(process);
  tinted(display, !active, 0, 0, 0, [&] { draw_icon_at(display, image(assets), angle, radius, cx, cy); });
  // Only the first input is shown, 16 inward, and only the first product, 16 outward.
  if (!process->input.empty())
    draw_icon_at(display, ui_image(assets, process->input.front()), angle, radius - 16, cx, cy);
  if (!process->product.empty()) {
    ProcessProduct* product = process->product.front();
    Opengles1Image* icon = nullptr;
    if (auto* rrc = dynamic_cast<RRC*>(product))
      icon = rrc->rule->item_image;
    else if (auto* vehicle = dynamic_cast<TransportUnitRule*>(product))
      icon = vehicle->image;
    draw_icon_at(display, icon, angle, radius + 16, cx, cy);
  }
}

void ProcessMenuLeaf::act(InteractionScreen& screen) {
  // The order starts the process when it is inactive and stops it when it is active.
  give(screen,
       new ProcessOrder(screen.local_nation(), building, process, !building->active_processes.contains(process)));
}

Opengles1Image* DropMenuLeaf::image(const DrawingImages& assets) const { return assets.drop(); }

// Dropping needs a colony with at least one of the resource in stock.
bool DropMenuLeaf::can_be_activated() const { return building->colony != nullptr && building->colony->wares[rule] > 0; }

void DropMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                        double cy) {
  tinted(display, !can_be_activated(), 0, 0, 0, [&] { draw_icon_at(display, image(assets), angle, radius, cx, cy); });
  draw_icon_at(display, rule->item_image, angle, radius + 16, cx, cy);
}

void DropMenuLeaf::act(InteractionScreen& screen) {
  if (!can_be_activated()) return;
  // Each activation drops a single unit.
  give(screen, new DropOrder(screen.local_nation(), building, RRC(rule, 1)));
}

void TradeMenuLeaf::add_to(EntryBuild& build) {
  auto* trade_building = dynamic_cast<TradeBuilding*>(&build.building);
  Colony* colony = build.building.colony;
  if (trade_building == nullptr || colony == nullptr) return;
  auto* away = new TradeAwayMenu(build.inner, build.outer, build.anchor);
  auto* in = new TradeInMenu(build.inner, build.outer, build.anchor);
  // Every resource in the stock gets a trade-away entry, including one with a zero count, with
  // generic resources split into their alternatives.
  for (const auto& [resource, count] : colony->wares)
    each_concrete(resource, [&](ResourceRule* each) { away->add(new TradeAwayMenuLeaf(trade_building, each)); });
  // The set removes duplicates among material, food and every counted input of the colony's
  // processes, and keeps the order of first addition.
  OrderedSet<ResourceRule*> wanted;
  auto want = [&](ResourceRule* each) { wanted.add(each); };
  each_concrete(build.story.material(), want);
  each_concrete(build.story.food(), want);
  for (Building* other : colony->buildings)
    for (ProcessRule* process : other->building_rule()->processes)
      for (Source* input : process->input)
        if (auto* rrc = dynamic_cast<RRC*>(input)) each_concrete(rrc->rule, want);
  for (ResourceRule* each : wanted) in->add(new TradeInMenuLeaf(trade_building, each));
  build.top.add(away);
  build.top.add(in);
}

TradeMenuLeaf::TradeMenuLeaf(TradeBuilding* building, ResourceRule* rule) : RulePopupLeaf(building), rule(rule) {}

// Made only for a trade building.
TradeBuilding* TradeMenuLeaf::trade_building() const { return static_cast<TradeBuilding*>(building); }

Opengles1Image* TradeMenuLeaf::image(const DrawingImages& assets) const { return assets.trade(); }
NamedRule* TradeMenuLeaf::popup_rule() const { return rule; }

void TradeMenuLeaf::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx,
                         double cy) {
  tinted(display, !is_active(), 0, 0, 0, [&] {
    // The arrow is drawn at the entry's point turned 3pi/2 past its angle; trade-away adds pi
    // more, so its arrow points the other way.
    display.blit_rotated(image(assets), cx + radius * std::cos(angle), cy + radius * std::sin(angle),
                         angle + pi / 2 + pi + arrow_angle_d());
  });
  draw_icon_at(display, rule->item_image, angle, radius + 16, cx, cy);
}

// Each subclass builds its own order, which toggles the trade.
void TradeMenuLeaf::act(InteractionScreen& screen) { give(screen, order(screen.local_nation())); }

bool TradeInMenuLeaf::is_active() const {
  return building->colony != nullptr && building->colony->trading_in.contains(rule);
}
Order* TradeInMenuLeaf::order(Nation* nation) const {
  // The order stops trading in a resource already traded in, and starts it otherwise.
  return new TradeInOrder(nation, trade_building(), rule, !is_active());
}

bool TradeAwayMenuLeaf::is_active() const {
  return building->colony != nullptr && building->colony->trading_away.contains(rule);
}
Order* TradeAwayMenuLeaf::order(Nation* nation) const {
  // Stops trading away a resource already traded away, and starts it otherwise.
  return new TradeAwayOrder(nation, trade_building(), rule, !is_active());
}
double TradeAwayMenuLeaf::arrow_angle_d() const { return pi; }
