#!/usr/bin/env bash
# Installs the Debian packages that building, testing and drawing need, but
# only those that are missing; runs apt-get update only when something is.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev zlib1g-dev fonts-dejavu-core fonts-liberation2
  libcli11-dev nlohmann-json3-dev
  libgtk-4-dev xvfb xdotool imagemagick
  clang libclang-rt-14-dev
  python3-rdkit
  python3-dev python3-venv python3-setuptools python3-wheel pybind11-dev python3-pybind11
  python3-numpy python3-pandas python3-pytest python3-mypy
  python3-nbclient python3-nbformat python3-ipykernel
  python3-dask python3-distributed
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
