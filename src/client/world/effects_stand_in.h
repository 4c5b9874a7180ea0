// Until the client-side turn state lands: the few of its operations the world drawing calls.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class Colony;
class Projectile;
class ResourceRule;
class Wares;

// 0, 1 or 2 for how long the colony has been starving lately; samples once.
std::int64_t normalized_starving(Colony& colony);
// The resources whose stock moved lately with their average count; samples once.
const std::vector<std::pair<ResourceRule*, std::int64_t>>& active(Wares& wares);
// Advances the projectile one tick along its flight circle.
void do_thin_turn(Projectile& projectile);
