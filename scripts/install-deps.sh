#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test and run the application.
# Non-interactive and idempotent: packages already present are left alone.
set -euo pipefail

packages=(
    g++ make cmake pkg-config ccache
    juce-modules-source-data libassimp-dev libglm-dev libstb-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev
    libgl1-mesa-dev libgl1-mesa-dri libegl-mesa0
    fontconfig-config fonts-dejavu-core
    xvfb xauth xdotool imagemagick x11-utils openbox xsettingsd
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    assimp-utils python3
    locales
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>&1 | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, under which the tests check that numbers are
# written to files the same as in the C locale.
if ! locale -a 2>&1 | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the locale de_DE.UTF-8"
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
