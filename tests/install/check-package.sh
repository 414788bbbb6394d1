#!/usr/bin/env bash
# Installs the build into a scratch prefix, then configures, builds and runs a
# small outside project that finds the package and links both libraries.
set -euo pipefail
build=$1
source=$2
sanitize=${3:-OFF}
flags=""
# A sanitized build installs sanitized libraries: the user must link the runtime too.
[ "$sanitize" = ON ] && flags="-fsanitize=address,undefined"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log"
cmake -S "$source" -B "$scratch/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$scratch/configure.log" || { cat "$scratch/configure.log"; exit 1; }
cmake --build "$scratch/consumer" > "$scratch/build.log" || { cat "$scratch/build.log"; exit 1; }
test "$("$scratch/consumer/engine_user")" = 42
echo "package found, both libraries linked"
