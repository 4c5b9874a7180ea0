/*
 * Turns the play screen's StatePrintout record into its lines of text and reads the last such
 * printout back out of a program's output. text prints the header line and then one line per
 * element, in a fixed order of kinds, ending with state_printout_end. last_in slices out the last
 * complete printout and parses each line by its first word into the matching member. Both sides
 * must keep the same fields in the same order.
 */
#include "client/process/state_printout.h"

#include <cstdarg>
#include <cstdio>
#include <sstream>

// Blanks become underscores, so the reader takes the name back with a single >> read.
std::string printout_word(std::string text) {
  for (char& c : text)
    if (c == ' ' || c == '\n') c = '_';
  return text;
}

namespace {

// A line that runs to its end: one line still.
std::string one_line(std::string text) {
  // Only line ends change: inner blanks stay, and the reader takes the text with rest_of.
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

[[gnu::format(printf, 2, 3)]] void add_line(std::string& to, const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf answers the length the whole line needs, without the terminator; a negative answer
  // adds nothing.
  const int length = std::vsnprintf(line, sizeof(line), format, arguments);
  va_end(arguments);
  if (length < 0) return;
  // A 600-character line answers 600, which does not fit in 512, so it is formatted a second time.
  if (static_cast<std::size_t>(length) < sizeof(line)) {
    to.append(line, static_cast<std::size_t>(length));
    return;
  }
  // Longer than the buffer (a long box text): once more at its length.
  std::string longer(static_cast<std::size_t>(length) + 1, '\0');
  // The first vsnprintf used up the argument list, so it is started again before the second call.
  va_start(arguments, format);
  std::vsnprintf(longer.data(), longer.size(), format, arguments);
  va_end(arguments);
  // Drops the terminator that vsnprintf wrote into the extra byte.
  longer.pop_back();
  to += longer;
}

// What stands after the line's kind (and a blank), to the line's end.
std::string rest_of(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  // Only the single separating blank goes; any blanks the text itself begins with are kept.
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return rest;
}

}  // namespace

std::string StatePrintout::text() const {
  std::string out;
  // The zoom is rounded by %.3f (6.0 prints as 6.000), so a zoom read back can differ from the
  // record's own.
  add_line(out, "state zoom %.3f units %zu colonies %zu boxes %zu selected %zu tick %lld\n", zoom, unit_count, colonies,
           boxes, selected, tick);
  for (const Unit& u : units)
    add_line(out, "unit %zu %d %d planet %d %d %d\n", u.index, u.x, u.y, u.planet_x, u.planet_y, u.planet_r);
  for (const Pixel& p : taken) add_line(out, "taken %d %d\n", p.first, p.second);
  for (const Pixel& p : ground) add_line(out, "ground %d %d\n", p.first, p.second);
  for (const Disc& d : colony_planets) add_line(out, "colony planet %d %d %d\n", d.x, d.y, d.r);
  for (const Ware& w : wares) add_line(out, "ware %zu %s %lld\n", w.colony, printout_word(w.name).c_str(), w.count);
  for (const Building& b : buildings)
    add_line(out, "building %s %d %d %d %d %s processes %zu until %lld top %d %d\n", printout_word(b.name).c_str(), b.x,
             b.y, b.out_x, b.out_y, b.busy ? "busy" : "idle", b.processes, b.until, b.top_x, b.top_y);
  for (const BoxButton& b : box_buttons) add_line(out, "box %d %d %s\n", b.x, b.y, one_line(b.text).c_str());
  add_line(out, "interaction %s\n", one_line(interaction).c_str());
  // The ring line appears only while a ring is open, but entry lines are printed either way.
  if (ring_centre) add_line(out, "ring centre %d %d\n", ring_centre->first, ring_centre->second);
  for (const Entry& e : entries)
    add_line(out, "entry %zu %s %d %d %d %d\n", e.index, printout_word(e.label).c_str(), e.x, e.y, e.beyond_x,
             e.beyond_y);
  for (const Pixel& p : fits) add_line(out, "fit %d %d\n", p.first, p.second);
  out += state_printout_end;
  return out;
}

std::optional<StatePrintout> StatePrintout::last_in(std::string_view output) {
  // Searching from the back picks the latest end. Its start is the nearest "state zoom" before
  // that end, so an earlier printout that stops short is passed over.
  const std::size_t end = output.rfind(state_printout_end);
  if (end == std::string_view::npos) return std::nullopt;
  const std::size_t start = output.rfind("state zoom", end);
  if (start == std::string_view::npos) return std::nullopt;
  StatePrintout state;
  // The slice stops before "state end", so the loop never sees the end line.
  std::istringstream lines{std::string(output.substr(start, end - start))};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind, word;
    in >> kind;
    // Label words such as "units" or "tick" are read into word and thrown away; only the values
    // land in the record. A line whose kind matches no branch adds nothing.
    if (kind == "state") {
      in >> word >> state.zoom >> word >> state.unit_count >> word >> state.colonies >> word >> state.boxes >> word >>
          state.selected >> word >> state.tick;
    } else if (kind == "unit") {
      Unit u;
      in >> u.index >> u.x >> u.y >> word >> u.planet_x >> u.planet_y >> u.planet_r;
      state.units.push_back(u);
    } else if (kind == "taken" || kind == "ground" || kind == "fit") {
      Pixel p;
      in >> p.first >> p.second;
      (kind == "taken" ? state.taken : kind == "ground" ? state.ground : state.fits).push_back(p);
    } else if (kind == "colony") {
      // The word "planet" after "colony" is read into word before the disc's numbers.
      Disc d;
      in >> word >> d.x >> d.y >> d.r;
      state.colony_planets.push_back(d);
    } else if (kind == "ware") {
      Ware w;
      in >> w.colony >> w.name >> w.count;
      state.wares.push_back(w);
    } else if (kind == "building") {
      Building b;
      // Holds "busy" or "idle"; any other word reads back as idle.
      std::string busy;
      in >> b.name >> b.x >> b.y >> b.out_x >> b.out_y >> busy >> word >> b.processes >> word >> b.until >> word >>
          b.top_x >> b.top_y;
      b.busy = busy == "busy";
      state.buildings.push_back(b);
    } else if (kind == "box") {
      BoxButton b;
      in >> b.x >> b.y;
      // The box text is taken to the line's end because it may contain blanks.
      b.text = rest_of(in);
      state.box_buttons.push_back(b);
    } else if (kind == "interaction") {
      state.interaction = rest_of(in);
    } else if (kind == "ring") {
      // The word "centre" stands before the coordinates and is skipped.
      Pixel centre;
      in >> word >> centre.first >> centre.second;
      state.ring_centre = centre;
    } else if (kind == "entry") {
      Entry e;
      in >> e.index >> e.label >> e.x >> e.y >> e.beyond_x >> e.beyond_y;
      state.entries.push_back(e);
    }
  }
  return state;
}
