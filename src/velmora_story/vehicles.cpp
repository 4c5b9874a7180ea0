// Construction stages: the merchants, then the transports.

#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <string>
#include <utility>

#include "velmora_story/construction.h"

using namespace velmora_construction;

namespace {

// Builds the rule through new_entity_rule, then sets slots on top: 1 for most transports, 3 for
// the large balloon and 2 for the elephant.
TransportUnitRule* new_transport(std::string name, std::int64_t width, Movement movement, std::int64_t speed,
                                 std::int64_t slots) {
  auto* transport = new_entity_rule<TransportUnitRule>(std::move(name), width, movement, speed);
  transport->slots = slots;
  return transport;
}

}  // namespace

// All three merchants have width 0. Each has its own movement: walking, flying or gliding.
void VelmoraStory::build_merchants() {
  merchant_ = new_entity_rule<MerchantEntityRule>("Merchant", 0, Movement::walking, 6);
  pigeon_ = new_entity_rule<PigeonMerchantRule>("Pigeon", 0, Movement::flying, 3);
  delivery_rocket_ = new_entity_rule<RocketMerchantRule>("Delivery Rocket", 0, Movement::gliding, 2);
}

// Must run before build_processes, whose crafting and raising processes name these rules as
// products. horse_, camel_ and elephant_ are separate rules from wild_horse_, wild_camel_ and
// wild_elephant_.
void VelmoraStory::build_transports() {
  small_balloon_ = new_transport("Small Balloon", 1, Movement::flying, 6, 1);
  large_balloon_ = new_transport("Large Balloon", 2, Movement::flying, 8, 3);
  screw_ = new_transport("Screw", 1, Movement::flying, 6, 1);
  plane_ = new_transport("Plane", 2, Movement::gliding, 4, 1);
  // The rocket is the only orbiting transport.
  rocket_ = new_transport("Rocket", 1, Movement::orbiting, 3, 1);
  horse_ = new_transport("Horse", 2, Movement::walking, 6, 1);
  camel_ = new_transport("Camel", 2, Movement::walking, 8, 1);
  elephant_ = new_transport("Elephant", 2, Movement::walking, 14, 2);
}
