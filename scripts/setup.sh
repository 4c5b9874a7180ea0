# Shared by scripts/test and scripts/run: installs the Debian packages that are missing,
# then configures and builds into build/ (or $VELMORA_BUILD_DIR).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${VELMORA_BUILD_DIR:-$root/build}

packages=(
  g++ cmake make pkg-config python3 clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libgc-dev libunwind-dev
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libpng-dev zlib1g-dev
  libegl-dev libgles-dev libx11-dev libegl-mesa0 libgl1-mesa-dri
  libsqlite3-dev libxdg-basedir-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core lame
  xvfb xauth xdotool x11-apps
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${VELMORA_BUILD_TYPE:-Release}" ${VELMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
