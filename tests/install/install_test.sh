#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the tree as an integrator gets it:
# - the libraries carry versioned SONAMEs, and every RUNPATH is relative to $ORIGIN;
# - copied elsewhere, the tree runs: its host finds its own libraries and module, runs the example
#   with --audit and prints the project's version, and the descriptor beside the module carries it;
# - a consumer project configured against the copied package builds and runs.
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --cmake) cmake="$2" ;;
    --build-dir) build="$2" ;;
    --work) work="$2" ;;
    --consumer) consumer="$2" ;;
    --example) example="$2" ;;
    --version) version="$2" ;;
    --generator) generator="$2" ;;
    --build-type) build_type="$2" ;;
    --compiler) compiler="$2" ;;
    --cxx-flags) cxx_flags="$2" ;;
    --linker-flags) linker_flags="$2" ;;
    *) echo "install_test.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

fail() { echo "install test: $*" >&2; exit 1; }
major="${version%%.*}"

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log"

# The tree moved away from where it was installed: nothing may point back at the prefix or the build.
mv "$work/prefix" "$work/moved"
tree="$work/moved"
unset VYR_MODULE LD_LIBRARY_PATH

for library in VYRPlatform VYREnsSharedModeler; do
  file="$tree/lib/lib$library.so.$version"
  [ -f "$file" ] || fail "lib$library.so.$version is not installed"
  [ -L "$tree/lib/lib$library.so.$major" ] || fail "lib$library.so.$major is not installed"
  soname="$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
  [ "$soname" = "lib$library.so.$major" ] || fail "lib$library's SONAME is '$soname'"
done
[ -f "$tree/lib/VYREnsSharedModeler.dsc" ] || fail "the descriptor is not beside the module"
head -1 "$tree/lib/VYREnsSharedModeler.dsc" | grep -qF "VYREnsSharedModeler $version" ||
  fail "the descriptor does not carry the version $version"
# Every entry of a RUNPATH relative to the file (an empty entry would mean the working folder).
for file in "$tree/bin/vyrhost" "$tree/lib/libVYREnsSharedModeler.so.$version"; do
  runpath="$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')"
  [[ "$runpath" =~ ^\$ORIGIN[^:]*(:\$ORIGIN[^:]*)*$ ]] || fail "$(basename "$file") has the RUNPATH '$runpath'"
done
for file in "$tree/bin/vyrhost" "$tree/lib/libVYREnsSharedModeler.so.$version"; do
  found="$(ldd "$file" | awk -v name="libVYRPlatform.so.$major" '$1 == name { print $3 }')"
  [ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$tree/lib/libVYRPlatform.so.$version")" ] ||
    fail "$(basename "$file") does not find the platform library of the tree: $(ldd "$file")"
done

"$tree/bin/vyrhost" --version | grep -qF "vyrhost $version" || fail "vyrhost --version: $("$tree/bin/vyrhost" --version)"
"$tree/bin/vyrhost" run "$example" --audit --json >"$work/run.json" || fail "the installed host failed on $example"
grep -qF "\"module\": \"$tree/lib/libVYREnsSharedModeler.so\"" "$work/run.json" ||
  fail "the installed host did not load the installed module: $(grep '"module"' "$work/run.json")"

"$cmake" -S "$consumer" -B "$work/consumer" -G "$generator" -DCMAKE_PREFIX_PATH="$tree" \
  -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" >"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "the consumer project did not configure against the package"; }
"$cmake" --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "the consumer project did not build"; }
"$work/consumer/vyr_consumer" || fail "the consumer failed"
echo "install test: installed, moved and run from $tree; consumer built against its package"
