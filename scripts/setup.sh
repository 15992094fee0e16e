#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and demonstrate.
# Packages already present are skipped, so a second run costs a second or two.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git
  # the Debian packages (debian/) and their checker; pandoc writes the manual pages
  dpkg-dev debhelper lintian pandoc
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # libraries
  libwxgtk3.2-dev libgtk-3-dev libx11-dev libxext-dev nlohmann-json3-dev libvalijson-dev libplist-dev libplist++-dev libssl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev python3 ca-certificates openssl
  # the official JSON Schema test suite, which the schema store is checked against
  json-schema-test-suite
  # windows under a virtual display, key presses and screenshots
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
  # a light window manager: windows tested as a user's desktop shows them
  openbox
  # windows read as a screen reader reads them: a D-Bus session, the accessibility bus and its Python client
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
