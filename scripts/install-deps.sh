#!/usr/bin/env bash
# Installs the Debian packages busline builds and tests against. Idempotent: only what is
# missing is installed, so running it on every `make` costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libbullet-dev librecast-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  fonts-dejavu-core nlohmann-json3-dev libsqlite3-dev libglm-dev libtweeny-dev libspdlog-dev
  libcli11-dev libcurl4-openssl-dev ca-certificates libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri sox clang-format python3
  clang libclang-rt-14-dev
  desktop-file-utils appstream groff-base strace gettext
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root and sudo is missing; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
