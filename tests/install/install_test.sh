#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the tree as an integrator gets it:
# - the libraries carry versioned SONAMEs, and every RUNPATH is relative to $ORIGIN;
# - copied elsewhere, the tree runs: its host finds its own libraries and module, runs the example
#   with --audit and prints the project's version, and the descriptor beside the module carries it;
# - a consumer project configured against the copied package builds and runs;
# - the README's consumer example builds with the package and with pkg-config, and runs;
# - the host's manual page and bash completion, the documents and the examples are installed.
# Both for this build and for the tree the README has an integrator install: the "install" preset
# (optimised), built from the sources here, whose package must say it holds the Release build.
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --cmake) cmake="$2" ;;
    --build-dir) build="$2" ;;
    --work) work="$2" ;;
    --consumer) consumer="$2" ;;
    --readme) readme="$2" ;;
    --readme-consumer) readme_consumer="$2" ;;
    --example) example="$2" ;;
    --version) version="$2" ;;
    --generator) generator="$2" ;;
    --build-type) build_type="$2" ;;
    --compiler) compiler="$2" ;;
    --cxx-flags) cxx_flags="$2" ;;
    --linker-flags) linker_flags="$2" ;;
    --source) source_dir="$2" ;;
    *) echo "install_test.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

fail() { echo "install test: $*" >&2; exit 1; }
major="${version%%.*}"

mkdir -p "$work"

# check_tree BUILD WORK TYPE CXX_FLAGS LINKER_FLAGS: installs BUILD into WORK and checks the tree,
# its consumer built with those flags against a package that must hold the TYPE build.
check_tree() {
  local build="$1" work="$2" build_type="$3" cxx_flags="$4" linker_flags="$5"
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
    -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" -DVYR_EXPECT_BUILD_TYPE="$build_type" >"$work/consumer.log" 2>&1 ||
    { cat "$work/consumer.log"; fail "the consumer project did not configure against the package"; }
  "$cmake" --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
    { cat "$work/consumer.log"; fail "the consumer project did not build"; }
  "$work/consumer/vyr_consumer" || fail "the consumer failed"
  # The README's consumer example, taken out of the README as it stands.
  awk '/<!-- consumer example/ { found = 1; next } found && /^```cpp/ { inside = 1; next }
       inside && /^```/ { exit } inside { print }' "$readme" >"$work/readme-example.cpp"
  [ -s "$work/readme-example.cpp" ] || fail "the README holds no consumer example"
  "$cmake" -S "$readme_consumer" -B "$work/readme-cmake" -G "$generator" -DCMAKE_PREFIX_PATH="$tree" \
    -DVYR_EXAMPLE_SOURCE="$work/readme-example.cpp" -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" >"$work/readme.log" 2>&1 &&
    "$cmake" --build "$work/readme-cmake" >>"$work/readme.log" 2>&1 ||
    { cat "$work/readme.log"; fail "the README's example did not build with the CMake package"; }
  "$work/readme-cmake/readme_consumer" "$(cat "$work/readme-cmake/module.txt")" >"$work/readme-run.txt" ||
    fail "the README's example (CMake) failed: $(cat "$work/readme-run.txt")"

  # The same example with pkg-config, as the README shows it.
  export PKG_CONFIG_PATH="$tree/lib/pkgconfig"
  pkg-config --exists VYREnsSharedModeler || fail "pkg-config does not find VYREnsSharedModeler in $tree"
  [ "$(pkg-config --modversion VYREnsSharedModeler)" = "$version" ] || fail "pkg-config gives another version"
  module="$(pkg-config --variable=module VYREnsSharedModeler)"
  [ "$(realpath "$module")" = "$(realpath "$tree/lib/libVYREnsSharedModeler.so")" ] ||
    fail "pkg-config's module is '$module'"
  # shellcheck disable=SC2046,SC2086
  "$compiler" -std=c++20 $cxx_flags "$work/readme-example.cpp" $(pkg-config --cflags --libs VYREnsSharedModeler) \
    $linker_flags -o "$work/readme-pkgconfig" >"$work/pkgconfig.log" 2>&1 ||
    { cat "$work/pkgconfig.log"; fail "the README's example did not build with pkg-config"; }
  "$work/readme-pkgconfig" "$module" | grep -qF "Tray is now a support: SharedSupportPart" ||
    fail "the README's example (pkg-config) failed"

  # The manual page and the completion, made by the host from its own tables; the documents, the examples.
  page="$tree/share/man/man1/vyrhost.1"
  [ -f "$page" ] && grep -q '^\.SS run$' "$page" || fail "the manual page is not installed (or lists no run)"
  completion="$tree/share/bash-completion/completions/vyrhost"
  [ -f "$completion" ] || fail "the bash completion is not installed"
  offered="$(bash -c 'source "$1"; COMP_WORDS=(vyrhost ch); COMP_CWORD=1; _vyrhost; echo "${COMPREPLY[*]}"' _ "$completion")"
  [ "$offered" = "check" ] || fail "the completion offers '$offered' for 'vyrhost ch'"
  offered="$(bash -c 'source "$1"; COMP_WORDS=(vyrhost run --keep); COMP_CWORD=2; _vyrhost; echo "${COMPREPLY[*]}"' _ "$completion")"
  [ "$offered" = "--keep-going" ] || fail "the completion offers '$offered' for 'vyrhost run --keep'"
  for file in share/doc/VYREnsSharedModeler/README.md share/doc/VYREnsSharedModeler/first-scenario.md \
    share/doc/VYREnsSharedModeler/vyrhost-report.schema.json share/VYREnsSharedModeler/examples/cable-tray-support.json; do
    [ -f "$tree/$file" ] || fail "$file is not installed"
  done
  "$tree/bin/vyrhost" run "$tree/share/VYREnsSharedModeler/examples/cable-tray-support.json" --audit >/dev/null ||
    fail "the installed host failed on the installed example"
}

check_tree "$build" "$work/this-build" "$build_type" "$cxx_flags" "$linker_flags"
echo "install test: this build installed, moved and run; consumer, README example (CMake, pkg-config) built"

# The documented install: the "install" preset, optimised, unless this build already is.
if [ "$build_type" = Release ] && [ -z "$cxx_flags" ]; then
  release_build="$build"
else
  release_build="$work/install-preset"
  source "$source_dir/scripts/jobs.sh"
  (cd "$source_dir" && "$cmake" --preset install -B "$release_build" -DCMAKE_CXX_COMPILER="$compiler") \
    >"$work/install-preset.log" 2>&1 || { cat "$work/install-preset.log"; fail "the install preset did not configure"; }
  "$cmake" --build "$release_build" -j "$VYR_JOBS" >>"$work/install-preset.log" 2>&1 ||
    { tail -50 "$work/install-preset.log"; fail "the install preset did not build"; }
fi
check_tree "$release_build" "$work/release" Release "" ""
echo "install test: the install preset's tree installed, moved and run; consumer built against its Release package"
