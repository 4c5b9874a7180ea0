// What the colony panels show of a colony's recent past: the resources of its stock that moved
// lately, and how long it has been starving. Each call takes one sample, so the panels sample
// the colonies they show once per drawn frame.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class Colony;
class ResourceRule;
class Wares;

// Resources with their average count over the recent samples, in the order they entered the
// history.
using ActiveWares = std::vector<std::pair<ResourceRule*, std::int64_t>>;

// Takes one sample of the stock and fills result (emptied first; its room is reused, so a
// caller that keeps one allocates nothing once warm) with the resources whose last samples are
// not all zero and their integer average; a resource whose samples are all zero leaves the
// history.
void active(Wares& wares, ActiveWares& result);
ActiveWares active(Wares& wares);

// Takes one sample of the colony's starving state: 0 when it never starved in the kept
// samples, 2 when it starved in more than three fifths of the history's length, else 1.
std::int64_t normalized_starving(Colony& colony);
