// The feedback of each turn: the sounds and particles each event makes (seeded), the nuclear
// frame on the recording display, gun shots, building clouds and the off-screen bell's side.
#include <gtest/gtest.h>

#ifdef VELMORA_GC
#endif

#include <cmath>
#include <functional>
#include <string>

#include "client/assets/drawing.h"
#include "client/assets/sound.h"
#include "client/build_assets.h"
#include "client/display/recording_display.h"
#include "client/effects/building_effects.h"
#include "client/effects/particles.h"
#include "client/effects/turn_feedback.h"
#include "client/world/building_drawing.h"
#include "client/world/camera.h"
#include "fixtures/colony_world.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/sight.h"
#include "game/weapons.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

// Records the sounds instead of starting players.
class ListeningFeedback : public TurnFeedback {
 public:
  using TurnFeedback::TurnFeedback;
  // A null sound is recorded as "(none)", so an attempt to play nothing still shows in heard.
  void play(Sound* sound) override { heard.push_back(sound == nullptr ? "(none)" : sound->path); }
  std::vector<std::string> heard;
};

// A world of two nations on one planet, Aster being the local one, with the feedback on a
// recording display.
struct FeedbackWorld {
  // Seeding first makes each fresh world draw the same random particle lives, so counts and age
  // ranges repeat between runs. The club gets no sounds, so a strike with it can fall back to the
  // hands' punch. Lot 3 lies within Aster's sight and lot 31 outside it, as the first test
  // asserts.
  FeedbackWorld() {
    seed_random(11);
    world.game.local_nation = world.aster;
    world.story.hands.sounds = {new Sound("sounds/weapons/punch.wav")};
    world.story.club.sounds = {};
    world.story.bow.ranged_sounds = {new Sound("sounds/weapons/bow.wav")};
    world.story.gun.ranged_sounds = {new Sound("sounds/weapons/gun.wav")};
    world.story.timber.item_image = assets.wood();
    ours = world.spawn(world.lot(2), world.aster);
    theirs_near = world.spawn(world.lot(3), world.borea);
    theirs_far = world.spawn(world.lot(31), world.borea);
  }

  // A turn of the given events at the tick, not applied.
  GameTurn* turn_of(std::vector<GameEvent*> events, std::int64_t tick = 500) {
    // Tick 500 by default, which is what the particles' birth_tick is checked against.
    auto* turn = new GameTurn(world.game);
    turn->tick = tick;
    turn->events = std::move(events);
    return turn;
  }
  // Follows the live list from its first particle and keeps its order, which the tests rely on
  // when they index the result by event.
  std::vector<Particle*> live() const {
    std::vector<Particle*> found;
    for (Particle* p = particles.live_particles.first(); p != nullptr; p = LiveParticles::following(p))
      found.push_back(p);
    return found;
  }
  // A building of the nation on the lot, outside any colony.
  Building* building_of(Nation* nation, std::size_t lot) {
    // Uses the hut rule and a single lot; callers push further lots when they need several nodes
    // or a median lot.
    auto* building = new Building(&world.story.hut, world.planet, nation);
    building->lots.push_back(world.lot(lot));
    return building;
  }

  ColonyWorld world;
  DrawingImages& assets = build_images();
  RecordingDisplay display{800, 600};
  Camera camera{&display};
  Particles particles;
  double back_color = 0.0;
  StandingUnitPlacement placement;
  // Built after every member it is handed, and records each sound rather than playing it.
  ListeningFeedback feedback{world.game, particles, assets, camera, back_color, placement};
  Human* ours;
  Human* theirs_near;
  Human* theirs_far;
};

TEST(TurnFeedback, EachEventAfterTheTurnMakesItsParticlesAndSounds) {
  // Each row gives the event to run through after_turn, how many particles it must leave live, the
  // image all of them share, their lifetime and the sound paths heard, in order.
  struct Case {
    std::string name;
    std::function<GameEvent*(FeedbackWorld&)> event;
    std::size_t particles;
    std::function<Opengles1Image*(FeedbackWorld&)> image;  // of every particle made
    std::int64_t ttl;                                      // 0: not checked
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"heal",
       [](FeedbackWorld& f) { return new HealEvent(f.ours, 5); },
       1,
       [](FeedbackWorld& f) { return f.assets.heal_effect(); },
       20,
       {}},
      {"train",
       [](FeedbackWorld& f) { return new TrainEvent(f.ours, &f.world.story.melee, 3); },
       1,
       [](FeedbackWorld& f) { return f.assets.rank()[0]; },
       20,
       {}},
      {"rank",
       [](FeedbackWorld& f) { return new SkillRankChangeEvent(f.ours, &f.world.story.melee, 2); },
       1,
       [](FeedbackWorld& f) { return f.assets.rank()[2]; },
       160,
       {}},
      {"rank out of the insignia",
       [](FeedbackWorld& f) { return new SkillRankChangeEvent(f.ours, &f.world.story.melee, 99); },
       0,
       nullptr,
       0,
       {}},
      {"damage seen, of another nation",
       [](FeedbackWorld& f) { return new DamageEvent(f.theirs_near, 3); },
       1,
       [](FeedbackWorld& f) { return f.assets.hit_effect(); },
       20,
       {}},
      {"damage unseen", [](FeedbackWorld& f) { return new DamageEvent(f.theirs_far, 3); }, 0, nullptr, 0, {}},
      {"death",
       [](FeedbackWorld& f) { return new UnitDeathEvent(f.ours); },
       1,
       [](FeedbackWorld& f) { return f.assets.death_effect(); },
       160,
       {}},
      {"fall",
       [](FeedbackWorld& f) { return new FallEvent(f.ours); },
       16,
       [](FeedbackWorld& f) { return f.assets.falling_effect(); },
       15,
       {}},
      {"other unit event", [](FeedbackWorld& f) { return new BoardEvent(f.ours, nullptr); }, 0, nullptr, 0, {}},
      {"bell",
       [](FeedbackWorld& f) { return new WatchTowerAlertEvent(f.building_of(f.world.aster, 5), f.theirs_near, true); },
       0,
       nullptr,
       0,
       {"sounds/bell.wav"}},
      {"bell stops",
       [](FeedbackWorld& f) { return new WatchTowerAlertEvent(f.building_of(f.world.aster, 5), f.theirs_near, false); },
       0,
       nullptr,
       0,
       {}},
      {"wares of a local building",
       [](FeedbackWorld& f) {
         return new WareChangeFromBuildingEvent(nullptr, &f.world.story.timber, 2, f.building_of(f.world.aster, 6));
       },
       1,
       [](FeedbackWorld& f) { return f.assets.wood(); },
       50,
       {}},
      {"wares of a foreign building",
       [](FeedbackWorld& f) {
         return new WareChangeFromBuildingEvent(nullptr, &f.world.story.timber, 2, f.building_of(f.world.borea, 6));
       },
       0,
       nullptr,
       0,
       {}},
      {"wares without an item image",
       [](FeedbackWorld& f) {
         return new WareChangeFromBuildingEvent(nullptr, &f.world.story.stone, -1, f.building_of(f.world.aster, 6));
       },
       0,
       nullptr,
       0,
       {}},
  };
  // A fresh world per case resets the particles, the heard list and the random seed, so no case
  // sees another's leftovers.
  for (const Case& c : cases) {
    FeedbackWorld f;
    // Preconditions for the seen and unseen damage rows: Aster sees lot 3 at low height but not
    // lot 31.
    ASSERT_TRUE(f.world.aster->sees(f.world.lot(3), Height::low()));
    ASSERT_FALSE(f.world.aster->sees(f.world.lot(31), Height::low()));
    f.feedback.after_turn(*f.turn_of({c.event(f)}));
    std::vector<Particle*> made = f.live();
    EXPECT_EQ(made.size(), c.particles) << c.name;
    for (Particle* particle : made) {
      // c.image is called only for particles that exist, so a row with no image must expect zero
      // particles, or the empty std::function would throw.
      EXPECT_EQ(particle->image, c.image(f)) << c.name;
      EXPECT_EQ(particle->birth_tick, 500) << c.name;
      // A ttl of 0 skips the lifetime check; every row that uses it also expects no particle.
      if (c.ttl != 0) {
        EXPECT_EQ(particle->max_age, c.ttl) << c.name;
      }
    }
    // Only the raised bell rings; the bell that stops and every other row must stay silent.
    EXPECT_EQ(f.feedback.heard, c.heard) << c.name;
  }
}

TEST(TurnFeedback, AUnitIconRisesAwayFromThePlanetAndWaresMoveInAndOut) {
  FeedbackWorld f;
  f.feedback.after_turn(*f.turn_of({new HealEvent(f.ours, 5)}));
  ASSERT_EQ(f.live().size(), 1u);
  // The heal makes exactly one particle, a ParticleOnLine, as the size check above requires.
  auto* icon = static_cast<ParticleOnLine*>(f.live()[0]);
  PositionF q = f.ours->walk_node->position.to_f();
  // Adding PI to the angle towards the planet's centre gives the outward direction. For a = 0 the
  // icon starts 16 units to the right of the unit, moves 0.5 along x and is turned to PI/2.
  double a = q.angle_with(f.world.planet->position) + PI;  // away from the centre
  EXPECT_NEAR(icon->position.x, q.x + 16 * std::cos(a), 1e-9);
  EXPECT_NEAR(icon->position.y, q.y + 16 * std::sin(a), 1e-9);
  EXPECT_NEAR(icon->vector.x, 0.5 * std::cos(a), 1e-9);
  EXPECT_NEAR(icon->angle, a + PI / 2, 1e-9);
  // It fades out as it rises but appears at full strength.
  EXPECT_TRUE(icon->fade_out);
  EXPECT_FALSE(icon->fade_in);

  // A second world keeps the mill's particles apart from the heal icon's.
  FeedbackWorld g;
  Building* mill = g.building_of(g.world.aster, 6);
  mill->lots.push_back(g.world.lot(7));
  mill->lots.push_back(g.world.lot(8));
  // One full round of its nodes shows their order; the next round starts over.
  std::vector<MoveNode*> order;
  // The do-while calls once before reading the size, then takes as many nodes as the mill offers,
  // so the next round starts again at order[0].
  do order.push_back(next_node_for_particles(*mill));
  while (order.size() < mill->nodes_for_particles.size());
  // At least two nodes are needed, since order[1] is read below.
  ASSERT_GE(order.size(), 2u);
  // Produced (+1) then consumed (-1) timber; with the round restarted, the first takes order[0]
  // and the second order[1].
  g.feedback.after_turn(*g.turn_of({new WareChangeFromBuildingEvent(nullptr, &g.world.story.timber, 1, mill),
                                    new WareChangeFromBuildingEvent(nullptr, &g.world.story.timber, -1, mill)}));
  ASSERT_EQ(g.live().size(), 2u);
  for (Particle* ware : g.live()) {
    EXPECT_TRUE(ware->fade_in);
    EXPECT_TRUE(ware->fade_out);
  }
  // Live particles keep the events' order, so index 0 is the produced ware and index 1 the
  // consumed one.
  auto* out = static_cast<ParticleOnLine*>(g.live()[0]);
  auto* in = static_cast<ParticleOnLine*>(g.live()[1]);
  // Produced wares start 8 units inward from their node and move inward at 0.35; consumed ones
  // start 29.5 units inward and move outward at 0.35.
  double b = order[0]->angle_with_gravity_center;
  EXPECT_NEAR(out->vector.x, 0.35 * std::cos(b + PI), 1e-9) << "produced wares sink towards the centre";
  EXPECT_NEAR(out->position.x, order[0]->position.x + 8 * std::cos(b + PI), 1e-9);
  double b2 = order[1]->angle_with_gravity_center;
  EXPECT_NEAR(in->vector.y, 0.35 * std::sin(b2), 1e-9) << "consumed wares come up from below";
  EXPECT_NEAR(in->position.y, order[1]->position.y - 29.5 * std::sin(b2), 1e-9);
}

// At frame start the last turn's weapon events only make sounds: the call returns false, draws
// nothing and spawns no particle.
TEST(TurnFeedback, FrameStartPlaysTheLastTurnsWeaponSounds) {
  struct Case {
    std::string name;
    std::function<GameEvent*(FeedbackWorld&)> event;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"our strike with bare hands",
       [](FeedbackWorld& f) { return new WeaponEvent(f.ours); },
       {"sounds/weapons/punch.wav"}},
      {"our strike with a silent club: the hands' sound",
       [](FeedbackWorld& f) {
         // Carrying the soundless club falls back to the bare hands' punch.
         f.ours->resources.set(f.world.story.slot_carry, new RRC(&f.world.story.club, 1));
         return new WeaponEvent(f.ours);
       },
       {"sounds/weapons/punch.wav"}},
      {"no sound anywhere",
       [](FeedbackWorld& f) {
         // With the hands silent too, nothing is heard, not even "(none)".
         f.world.story.hands.sounds.clear();
         return new WeaponEvent(f.ours);
       },
       {}},
      {"their strike", [](FeedbackWorld& f) { return new WeaponEvent(f.theirs_near); }, {}},
      {"their arrow",
       [](FeedbackWorld& f) {
         // Another nation's arrow is heard, unlike its strike.
         auto* arrow = new Projectile();
         arrow->weapon_rule = &f.world.story.bow;
         arrow->nation = f.world.borea;
         return new NewProjectileEvent(arrow);
       },
       {"sounds/weapons/bow.wav"}},
      {"their gun",
       [](FeedbackWorld& f) {
         // A shot between lots 31 and 30, outside Aster's sight, is heard all the same.
         return new GunShotEvent(&f.world.story.gun, f.world.lot(31)->walk_nodes[0], f.world.lot(30)->walk_nodes[0]);
       },
       {"sounds/weapons/gun.wav"}},
  };
  for (const Case& c : cases) {
    FeedbackWorld f;
    // The event goes into last_turn, which frame_start reads, and not through after_turn.
    f.world.game.last_turn = f.turn_of({c.event(f)});
    EXPECT_FALSE(f.feedback.frame_start(f.display)) << c.name;
    EXPECT_EQ(f.feedback.heard, c.heard) << c.name;
    EXPECT_TRUE(f.display.calls.empty()) << c.name;
    EXPECT_TRUE(f.live().empty()) << c.name;
  }
}

TEST(TurnFeedback, TheNuclearFrameIsPlainWhiteWithItsSoundOnlyAndItsDebris) {
  FeedbackWorld f;
  Lot* ground_zero = f.world.lot(12);
  // The strike comes before the detonation and the gun shot after it, so event order decides which
  // sounds play.
  f.world.game.last_turn =
      f.turn_of({new WeaponEvent(f.ours), new NukeDetonation(ground_zero),
                 new GunShotEvent(&f.world.story.gun, f.world.lot(2)->walk_nodes[0], f.world.lot(3)->walk_nodes[0])});
  // true tells the caller that the frame ends with the white flash.
  EXPECT_TRUE(f.feedback.frame_start(f.display)) << "the frame ends there";
  // Sounds before the detonation are heard; the gun after it never is.
  EXPECT_EQ(f.feedback.heard, (std::vector<std::string>{"sounds/weapons/punch.wav", "sounds/nuke.mp3"}));
  // Only the clear is recorded, with its red at full; back_color is also set to 1 and the black
  // cloud image is scaled to half.
  ASSERT_EQ(f.display.calls.size(), 1u) << "nothing is drawn but the white";
  EXPECT_EQ(f.display.calls[0].op, "clear");
  EXPECT_EQ(f.display.calls[0].tint.red, 1.0);  // the clear's colour
  EXPECT_EQ(f.back_color, 1.0);
  EXPECT_FLOAT_EQ(f.assets.black_cloud()->scale, 0.5f);

  // The 144 particles split by image: 64 shafts within 41 units of ground zero, 48 slowly
  // accelerating clouds circling 36 to 45 units above the surface at ground zero's angle, and 32
  // debris within 12 units living 60 ticks. No other particle exists.
  std::size_t shafts = 0, clouds = 0, debris = 0;
  PositionF p = ground_zero->position().to_f();
  for (Particle* particle : f.live()) {
    if (particle->image == f.assets.nuke_effect_shaft()) {
      ++shafts;
      EXPECT_GE(particle->max_age, 150);
      EXPECT_LT(particle->max_age, 170);
      EXPECT_LT(std::sqrt(particle->position.squared_dist_to(p)), 41.0);
    } else if (particle->image == f.assets.black_cloud()) {
      ++clouds;
      // Clouds must be ParticleOnCircle; ASSERT_NE ends the test at the first one that is not.
      auto* cloud = dynamic_cast<ParticleOnCircle*>(particle);
      ASSERT_NE(cloud, nullptr);
      EXPECT_GE(cloud->max_age, 300);
      EXPECT_LT(cloud->max_age, 600);
      EXPECT_GE(cloud->radius, f.world.planet->radius + 36.0);
      EXPECT_LT(cloud->radius, f.world.planet->radius + 45.0);
      EXPECT_EQ(cloud->angle_on_circle, ground_zero->angle);
      EXPECT_LT(std::fabs(cloud->angle_per_tick), 0.003);
      EXPECT_GE(cloud->angle_acceleration, 0.00001);
      EXPECT_LT(cloud->angle_acceleration, 0.000016);
      EXPECT_TRUE(cloud->fade_in && cloud->fade_out);
    } else if (particle->image == f.assets.nuke_effect_ground()) {
      ++debris;
      EXPECT_EQ(particle->max_age, 60);
      EXPECT_LT(std::sqrt(particle->position.squared_dist_to(p)), 12.0);
    }
  }
  EXPECT_EQ(shafts, 64u);
  EXPECT_EQ(clouds, 48u);
  EXPECT_EQ(debris, 32u);
  EXPECT_EQ(f.live().size(), 144u);
}

TEST(TurnFeedback, AGunShotStreaksAcrossNineTenthsOfItsLineWithLineAndSmokeParticles) {
  FeedbackWorld f;
  GunWeaponRule& gun = f.world.story.gun;
  // The story's gun has no images until these lines, and the bare world below relies on that.
  gun.shot_image = f.assets.gun_shot();
  gun.line_effect_image = f.assets.laser_effect();
  gun.smoke_image = f.assets.gun_smoke();
  MoveNode* source = f.world.lot(2)->walk_nodes[0];
  MoveNode* target = f.world.lot(5)->walk_nodes[0];
  // The heal in the same turn adds nothing here; the 17 particles counted below are all the gun's.
  f.world.game.last_turn = f.turn_of({new GunShotEvent(&gun, source, target), new HealEvent(f.ours, 1)});
  f.feedback.gun_shots(f.display);
  // One rotated blit per shot, centred on the screen midpoint of the two eyes and turned from
  // source to target.
  ASSERT_EQ(f.display.calls.size(), 1u);
  const DrawCall& streak = f.display.calls[0];
  EXPECT_EQ(streak.op, "blit_rotated");
  EXPECT_EQ(streak.image, gun.shot_image);
  PositionF s = f.camera.logic_to_screen_f(source->eyes_height.to_f());
  PositionF t = f.camera.logic_to_screen_f(target->eyes_height.to_f());
  EXPECT_NEAR(streak.x, (s.x + t.x) / 2, 1e-9);
  EXPECT_NEAR(streak.y, (s.y + t.y) / 2, 1e-9);
  EXPECT_NEAR(streak.angle, s.angle_to(t), 1e-9);
  // The scale stretches the image to nine tenths of the on-screen distance: eyes 200 pixels apart
  // with a 50-pixel-wide image give 0.9 * 200 / 50 = 3.6.
  EXPECT_NEAR(gun.shot_image->scale, 0.9 * s.dist_to(t) / gun.shot_image->width, 1e-5);
  std::size_t lines = 0, smokes = 0;
  for (Particle* particle : f.live()) {
    // The cast assumes each particle is a ParticleOnLine; only its vector is read.
    auto* line = static_cast<ParticleOnLine*>(particle);
    if (particle->image == gun.line_effect_image) {
      ++lines;
      EXPECT_GE(particle->max_age, 10);
      EXPECT_LT(particle->max_age, 20);
      // Line particles move towards the planet's centre at 0.75, against the source node's angle.
      EXPECT_NEAR(line->vector.x, -0.75 * std::cos(source->angle_with_gravity_center), 1e-9) << "towards the centre";
    } else if (particle->image == gun.smoke_image) {
      ++smokes;
      // The smoke starts at the shooter's eyes and moves along the node's angle at 0.8.
      EXPECT_EQ(particle->position.x, source->eyes_height.to_f().x);
      EXPECT_NEAR(line->vector.y, 0.8 * std::sin(source->angle_with_gravity_center), 1e-9);
    }
  }
  EXPECT_EQ(lines, 16u);
  EXPECT_EQ(smokes, 1u);
  EXPECT_EQ(f.live().size(), 17u);

  // A gun with no images draws and spawns nothing.
  FeedbackWorld bare;
  bare.world.game.last_turn = bare.turn_of({new GunShotEvent(&bare.world.story.gun, source, target)});
  bare.feedback.gun_shots(bare.display);
  EXPECT_TRUE(bare.display.calls.empty());
  EXPECT_TRUE(bare.live().empty());
}

TEST(TurnFeedback, LocalBuildingsBreatheWhiteOrBlackCloudsAtTheirPace) {
  FeedbackWorld f;
  Colony* colony = found_test_colony(f.world.game, f.world.aster, f.world.lot(20));
  ProcessRule clean("Clean");
  // Builds a building on lots lot to lot+2 with one active process, so its middle lot is lot+1.
  auto add_working = [&](std::size_t lot, std::int64_t sum) {
    Building* building = f.building_of(f.world.aster, lot);
    building->lots.push_back(f.world.lot(lot + 1));
    building->lots.push_back(f.world.lot(lot + 2));
    building->active_processes.set(&clean, new ActiveProcess(&clean));
    building->atmo_effect_sum = sum;
    colony->buildings.push_back(building);
    return building;
  };
  // One positive and one negative atmo_effect_sum give one white and one black cloud, in the order
  // the buildings were added.
  add_working(22, 750);
  add_working(26, -750);
  // Tick 10 only sets the pace, tick 11 releases one cloud per building, and tick 12 none, so the
  // count stays at two.
  f.feedback.after_turn(*f.turn_of({}, 10));
  EXPECT_TRUE(f.live().empty()) << "the first look only sets the pace";
  f.feedback.after_turn(*f.turn_of({}, 11));
  std::vector<Particle*> clouds = f.live();
  ASSERT_EQ(clouds.size(), 2u);
  EXPECT_EQ(clouds[0]->image, f.assets.white_cloud());
  EXPECT_EQ(clouds[1]->image, f.assets.black_cloud());
  auto* white = static_cast<ParticleOnCircle*>(clouds[0]);
  // The lots are 22 to 24, so the cloud sits over lot 23.
  EXPECT_EQ(white->angle_on_circle, f.world.lot(23)->angle) << "over the median lot";
  EXPECT_GE(white->max_age, 100);
  EXPECT_LT(white->max_age, 150);
  EXPECT_FLOAT_EQ(f.assets.white_cloud()->scale, 0.5f);
  f.feedback.after_turn(*f.turn_of({}, 12));
  EXPECT_EQ(f.live().size(), 2u);
}

#ifdef VELMORA_GC
// The busy turns mix particles from several kinds of event and a gun shot; after warm-up, frames
// with the same random draws must allocate no bytes.
TEST(TurnFeedback, OnceWarmTheFeedbackOfBusyTurnsAllocatesNothing) {
  FeedbackWorld f;
  f.world.story.gun.line_effect_image = f.assets.laser_effect();
  f.world.story.gun.ranged_sounds.clear();  // the listener's own record would allocate
  Building* mill = f.building_of(f.world.aster, 6);
  mill->lots.push_back(f.world.lot(7));
  MoveNode* source = f.world.lot(2)->walk_nodes[0];
  MoveNode* target = f.world.lot(5)->walk_nodes[0];
  // 200 turns from the tick on, each as busy as the next.
  auto busy_turns = [&](std::int64_t first) {
    // All 200 turns and their events are built before measuring, so their own allocation is not
    // counted.
    std::vector<GameTurn*> turns;
    for (std::int64_t tick = first; tick < first + 200; ++tick)
      turns.push_back(f.turn_of({new HealEvent(f.ours, 1), new FallEvent(f.ours), new DamageEvent(f.theirs_far, 1),
                                 new WareChangeFromBuildingEvent(nullptr, &f.world.story.timber, 1, mill),
                                 new GunShotEvent(&f.world.story.gun, source, target)},
                                tick));
    return turns;
  };
  // Each frame: the sounds, the gun shots, the walk over the particles, then the turn's effects.
  auto frame = [&](GameTurn* turn) {
    f.world.game.last_turn = turn;
    f.feedback.frame_start(f.display);
    f.feedback.gun_shots(f.display);
    // Walks every live particle of the turn and reads its opacity.
    for (ParticlesIterator it = f.particles.iterator(*turn); it.is_ok(); it.next()) it.item()->opacity(*turn);
    f.feedback.after_turn(*turn);
  };
  // The particles' lives are drawn at random, and new draws can always make a busier moment than
  // the warm frames saw (one more particle, allocated): the measured frames replay the warm ones,
  // the same draws on turns of the same events, once every warm particle has retired to a pool.
  std::vector<GameTurn*> warm = busy_turns(1000);
  std::vector<GameTurn*> measured = busy_turns(2000);
  // The same seed before the warm and the measured frames gives both runs the same draws.
  seed_random(5);
  for (GameTurn* turn : warm) frame(turn);
  // A hundred empty turns let every warm particle retire, as the assertion after this checks.
  for (std::int64_t tick = 1200; tick < 1300; ++tick) frame(f.turn_of({}, tick));
  ASSERT_EQ(f.particles.live_particles.size(), 0u);
  // Room for the recorded draw calls is reserved, so growing the record is not counted.
  f.display.calls.reserve(f.display.calls.size() + 1000);
  seed_random(5);
  const std::uint64_t before = bytes_allocated_by_this_thread();
  for (GameTurn* turn : measured) frame(turn);
  EXPECT_EQ(bytes_allocated_by_this_thread() - before, 0u);
  // More than 100 live particles show that the measured frames did real work.
  EXPECT_GT(f.particles.live_particles.size(), 100u);
}
#endif

// Directions 0, ±1 and PI/2 point right; 2, PI, -2 and just above -PI point left, with the angle
// turned back by PI. For example, 2.0 gives the left image at 2 - PI, about -1.14.
TEST(BellAwayMarker, PointsAtTheSideTheTowerLiesOn) {
  DrawingImages& assets = build_images();
  struct Case {
    double direction;
    bool left;
  };
  const Case cases[] = {{0.0, false}, {1.0, false}, {-1.0, false}, {PI / 2, false},
                        {2.0, true},  {PI, true},   {-2.0, true},  {-PI + 0.01, true}};
  for (const Case& c : cases) {
    BellAwayMarker marker = bell_away_marker(assets, c.direction);
    EXPECT_EQ(marker.image, c.left ? assets.bell_away_left() : assets.bell_away_right()) << c.direction;
    EXPECT_NEAR(marker.angle, c.left ? c.direction - PI : c.direction, 1e-12) << c.direction;
  }
}

}  // namespace
