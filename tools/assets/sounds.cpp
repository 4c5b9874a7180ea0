// The game's sounds, synthesised: a bell of decaying partials, a nuclear boom of noise, and the
// weapons' shots, laser sweeps, ringing blades, plucked strings, whooshes and thuds. The bell is
// a WAV file; the others are encoded to MP3 by Debian's lame.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "art.h"

// Builds each sound as a vector of doubles at a fixed sample rate from noise, decaying sine tones
// and one-pole filters, mixed together with add. Each generator seeds its own Rng from a fixed
// string. write_sounds writes the bell directly as a 16-bit mono WAV. For every other sound it
// writes a temporary WAV, starts one lame process per file without waiting, then waits for all of
// them, deletes the temporaries and exits with status 1 if any encoder failed.
extern char** environ;

namespace {

// Shared by every generator, both filters and the WAV header; durations are given in seconds and
// converted through it.
constexpr int rate = 22050;
using Samples = std::vector<double>;

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * rate), 0.0); }

// A one-pole low-pass filter, in place.
void low_pass(Samples& s, double cutoff) {
  // k = 1 - e^(-2π·cutoff/rate); for a cutoff of 900 Hz that is about 0.226. y starts at 0, so
  // every call begins from silence.
  double k = 1 - std::exp(-2 * M_PI * cutoff / rate), y = 0;
  for (double& v : s) v = y += k * (v - y);
}

void high_pass(Samples& s, double cutoff) {
  // The high-pass is the signal minus a low-passed copy, so the copy must be filtered separately
  // before the subtraction.
  Samples low = s;
  low_pass(low, cutoff);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

Samples noise(double seconds, Rng& rng) {
  Samples s = silence(seconds);
  for (double& v : s) v = rng.real(-1, 1);
  return s;
}

void envelope(Samples& s, double attack, double decay) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // A linear ramp up to 1 over the attack time times an exponential decay counted from t = 0, so
    // the decay already acts during the attack. The 1e-4 floor keeps an attack of 0 from dividing
    // by zero.
    s[i] *= std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t / decay);
  }
}

void add(Samples& to, const Samples& s, double gain = 1, double at = 0) {
  std::size_t offset = static_cast<std::size_t>(at * rate);
  // Pads the target with zeros so a sound placed later can run past its end; an empty target
  // simply takes the sound, which bell and blade rely on.
  if (to.size() < offset + s.size()) to.resize(offset + s.size(), 0.0);
  for (std::size_t i = 0; i < s.size(); ++i) to[offset + i] += gain * s[i];
}

Samples tone(double seconds, double freq, double decay, double end_freq = 0) {
  Samples s = silence(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // With end_freq set, the pitch glides exponentially from freq to end_freq over the length. For
    // example, laser(2400, 300) is near 849 Hz halfway through. Phase is accumulated so the glide
    // has no jumps.
    double t = static_cast<double>(i) / rate, f = end_freq > 0 ? freq * std::pow(end_freq / freq, t / seconds) : freq;
    phase += 2 * M_PI * f / rate;
    s[i] = std::sin(phase) * std::exp(-t / decay);
  }
  return s;
}

Samples bell() {
  Samples s;
  // Each row holds a frequency ratio to 660 Hz, a gain and a decay time in seconds.
  const double partials[][3] = {{1.0, 1.0, 1.6},  {2.0, 0.6, 1.1},  {2.4, 0.45, 0.9},
                                {3.0, 0.35, 0.7}, {4.2, 0.25, 0.5}, {5.4, 0.15, 0.35}};
  for (auto& p : partials) add(s, tone(2.2, 660 * p[0], p[2]), p[1]);
  Rng rng("bell");
  Samples strike = noise(0.03, rng);
  envelope(strike, 0.001, 0.008);
  add(s, strike, 0.4);
  return s;
}

Samples boom(Rng& rng, double seconds, double cutoff, double decay) {
  Samples s = noise(seconds, rng);
  low_pass(s, cutoff);
  // A second pass gives a steeper roll-off than one.
  low_pass(s, cutoff);
  envelope(s, 0.01, decay);
  return s;
}

Samples nuke() {
  Rng rng("nuke");
  Samples s = boom(rng, 3.5, 180, 0.9);
  add(s, tone(3.5, 45, 1.2, 30), 0.6);
  Samples crack = noise(0.25, rng);
  envelope(crack, 0.001, 0.05);
  add(s, crack, 0.5);
  return s;
}

Samples shot(const std::string& seed, double cutoff) {
  Rng rng(seed);
  Samples s = noise(0.6, rng);
  low_pass(s, cutoff);
  envelope(s, 0.001, 0.07);
  add(s, boom(rng, 0.6, 300, 0.15), 1.2);
  return s;
}

Samples laser(double from, double to) {
  Samples s = tone(0.35, from, 0.2, to);
  add(s, tone(0.35, from * 1.5, 0.12, to * 1.5), 0.4);
  return s;
}

Samples blade(const std::string& seed, double base) {
  Rng rng(seed);
  Samples swish = noise(0.25, rng);
  high_pass(swish, 2000);
  envelope(swish, 0.08, 0.06);
  Samples s;
  add(s, swish, 0.6);
  for (auto [ratio, gain] :
       std::initializer_list<std::pair<double, double>>{{1.0, 0.5}, {1.48, 0.35}, {2.17, 0.25}, {3.1, 0.15}})
    add(s, tone(0.9, base * ratio, 0.25), gain, 0.12);
  return s;
}

Samples pluck(const std::string& seed, double freq) {  // Karplus-Strong
  Rng rng(seed);
  // Truncated, so 110 Hz gives 200 samples and sounds at about 110.25 Hz.
  std::size_t period = static_cast<std::size_t>(rate / freq);
  Samples ring(period);
  for (double& v : ring) v = rng.real(-1, 1);
  Samples s = silence(0.8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t j = i % period;
    double next = ring[(j + 1) % period];
    s[i] = ring[j];
    // Averaging each sample with its neighbour and scaling by 0.996 damps high frequencies
    // fastest, so the noise burst settles into a fading tone.
    ring[j] = 0.996 * 0.5 * (ring[j] + next);
  }
  Samples whoosh = noise(0.3, rng);
  low_pass(whoosh, 900);
  envelope(whoosh, 0.05, 0.08);
  add(s, whoosh, 0.5, 0.02);
  return s;
}

Samples whoosh(const std::string& seed, double cutoff) {
  Rng rng(seed);
  Samples s = noise(0.5, rng);
  low_pass(s, cutoff);
  low_pass(s, cutoff);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / s.size();
    // A sine-squared window over the whole 0.5 s, peaking in the middle, scaled by 3.
    s[i] *= std::sin(M_PI * t) * std::sin(M_PI * t) * 3;
  }
  return s;
}

Samples thud() {
  Rng rng("hands");
  Samples s = tone(0.4, 110, 0.07, 60);
  add(s, boom(rng, 0.3, 500, 0.04), 0.8);
  return s;
}

void write_wav(const std::string& path, Samples s) {
  double peak = 1e-9;
  // Starting above zero keeps an all-silent input from dividing by zero. Every file ends up
  // peaking at 0.85 of full scale.
  for (double v : s) peak = std::max(peak, std::fabs(v));
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Fades the last 220.5 samples (10 ms) linearly, so the final sample is scaled by 1/220.5.
    double fade = std::min(1.0, static_cast<double>(s.size() - i) / (0.01 * rate));  // no click at the end
    pcm[i] = static_cast<std::int16_t>(std::lround(s[i] / peak * 0.85 * fade * 32767));
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  f.write("RIFF", 4);
  // The 36 counts the header bytes after this field up to the data.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Byte rate and block align follow from 2 bytes per mono 16-bit sample.
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

void write_sounds(const Output& out) {
  std::string dir = out.dir + "/sounds";
  make_dirs(dir + "/weapons");
  write_wav(dir + "/bell.wav", bell());
  std::vector<std::pair<std::string, Samples>> mp3s = {
      {"nuke", nuke()},
      {"weapons/hands0", thud()},
      {"weapons/gun0", shot("gun0", 2500)},
      {"weapons/gun1", shot("gun1", 1600)},
      {"weapons/laser_gun0", laser(2400, 300)},
      {"weapons/laser_gun1", laser(1800, 500)},
      {"weapons/sword0", blade("sword0", 1850)},
      {"weapons/sword1", blade("sword1", 2300)},
      {"weapons/bow0", pluck("bow0", 110)},
      {"weapons/bow1", pluck("bow1", 131)},
      {"weapons/staff0", whoosh("staff0", 700)},
      {"weapons/staff1", whoosh("staff1", 1100)},
  };
  // lame encodes the files side by side, started with an argument vector.
  std::vector<pid_t> encoders;
  for (auto& [name, samples] : mp3s) {
    std::string wav = dir + "/" + name + ".tmp.wav", mp3 = dir + "/" + name + ".mp3";
    write_wav(wav, samples);
    // Options for mono output at 64 kbit/s.
    std::vector<std::string> args = {"lame", "--quiet", "-m", "m", "-b", "64", wav, mp3};
    std::vector<char*> argv;
    // argv points into the strings held in args, so args must outlive the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
      std::fprintf(stderr, "cannot start lame, the MP3 encoder (Debian package lame)\n");
      std::exit(1);
    }
    encoders.push_back(pid);
  }
  bool failed = false;
  for (pid_t pid : encoders) {
    int status = 0;
    waitpid(pid, &status, 0);
    // An encoder killed by a signal or exiting non-zero marks failure, but every encoder is waited
    // for before reporting.
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  // The temporary WAVs are removed whether or not encoding succeeded.
  for (auto& [name, samples] : mp3s) std::remove((dir + "/" + name + ".tmp.wav").c_str());
  if (failed) {
    std::fprintf(stderr, "lame could not encode the sounds\n");
    std::exit(1);
  }
}
