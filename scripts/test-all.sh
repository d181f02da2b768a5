#!/usr/bin/env bash
# The one command that builds and tests everything, on a fresh Debian machine
# as well as on a developer's: installs what is missing, then for each of the
# native release build, the native sanitizer build and the Windows build
# (tests under Wine) configures, builds and runs the tests, and ends with a
# short fuzz run. Exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
. scripts/lib/wine.sh

# Each test has its own timeout (the presets' 120 s); these bound a whole run
# so that a hang anywhere still ends the script.
CTEST_LIMIT=${KORVEL_CTEST_LIMIT:-900}
FUZZ_SECONDS=${KORVEL_FUZZ_SECONDS:-30}

korvel_step "install packages" korvel_need_packages \
  cmake ninja-build g++ clang googletest libgtest-dev libclang-rt-14-dev libpolyclipping-dev \
  g++-mingw-w64-x86-64-posix wine64 wine fonts-wine fonts-ipafont-gothic locales || {
  korvel_summary
  exit 1
}

# ctest's own report without a line for every test that started or passed.
#   run_ctest PRESET [CTEST_ARGUMENT...], in the environment CTEST_ENV adds
CTEST_ENV=()
run_ctest() {
  local preset=$1
  shift
  timeout -k 30 "$CTEST_LIMIT" env "${CTEST_ENV[@]}" ctest --preset "$preset" --timeout 120 "$@" 2>&1 |
    grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
  return "${PIPESTATUS[0]}"
}

# "yes" when test NAME, in the last ctest run of the Windows build, ended
# within five seconds without printing a single line.
silent_start() {
  awk -v want="$1" '
    /^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, "Test: ") + 6) }
    /^Output:$/ && test == want { getline; inside = 1; next }
    inside && /^<end of output>$/ { inside = 0; ended = 1; next }
    inside && $0 != "" { lines++ }
    ended && /^Test time = / { print (lines == 0 && $4 + 0 < 5) ? "yes" : "no"; found = 1; exit }
    END { if (!found) print "no" }
  ' build/windows/Testing/Temporary/LastTest.log
}

# "yes" when test NAME, in the last ctest run of the Windows build, printed
# that all its tests passed and yet its program did not end before the
# timeout.
passed_then_hung() {
  awk -v want="$1" '
    /^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, "Test: ") + 6) }
    /^Output:$/ && test == want { inside = 1; next }
    inside && /^\[  PASSED  \]/ { passed = 1 }
    inside && /^\[  FAILED  \]/ { failed = 1 }
    inside && /^<end of output>$/ { inside = 0; ended = 1; next }
    ended && /^Test time = / { print (passed && !failed && $4 + 0 >= 100) ? "yes" : "no"; found = 1; exit }
    END { if (!found) print "no" }
  ' build/windows/Testing/Temporary/LastTest.log
}

run_windows_ctest() {
  korvel_wine_start || return 1
  local status=0
  local CTEST_ENV=("${KORVEL_WINE_JA_VARS[@]}")
  run_ctest windows || status=$?
  # Now and then a program under Wine ends at start-up before printing
  # anything at all, or never ends after its tests all passed. Only a test
  # that failed so runs once more, and only when no test failed in any other
  # way; every such retry is in the summary.
  if [ $status -ne 0 ] && [ -s build/windows/Testing/Temporary/LastTestsFailed.log ]; then
    local name silent=() other=0
    while IFS=: read -r _ name; do
      if [ "$(silent_start "$name")" = yes ] || [ "$(passed_then_hung "$name")" = yes ]; then
        silent+=("$name")
      else
        other=1
      fi
    done <build/windows/Testing/Temporary/LastTestsFailed.log
    if [ $other -eq 0 ] && [ ${#silent[@]} -gt 0 ]; then
      local pattern
      pattern=$(printf '%s\n' "${silent[@]}" | sed 's/[][\.*^$()+?{}|]/\\&/g' | paste -sd'|')
      echo "==> once more, after a start with no output at all or no end after passing: ${silent[*]}"
      status=0
      run_ctest windows -R "^($pattern)\$" || status=$?
      korvel_note "windows: retried once, silent start or no end after passing: ${silent[*]} ($([ $status -eq 0 ] && echo passed || echo failed again))"
    fi
  fi
  korvel_wine_stop
  return $status
}

# The zip users install from, with exactly what they copy.
package_windows() {
  rm -f build/windows/package/korvel-*-win64.zip
  cmake --build --preset windows --target package >/dev/null &&
    cmake -DZIP="$(ls build/windows/package/korvel-*-win64.zip)" -P cmake/check-package.cmake
}
# Wine's server must not outlive an interrupted run.
trap korvel_wine_stop EXIT

for preset in release asan windows; do
  if korvel_step "$preset: configure" cmake --preset "$preset" &&
    korvel_step "$preset: build" cmake --build --preset "$preset"; then
    if [ "$preset" = windows ]; then
      korvel_step "$preset: korvel.exe alone" cmake -DEXE=build/windows/korvel.exe -P cmake/check-windows-exe.cmake
      korvel_step "$preset: release zip" package_windows
      korvel_step "$preset: Wine prefix" korvel_wine_prepare &&
        korvel_step "$preset: test (Wine)" run_windows_ctest
    else
      korvel_step "$preset: test" run_ctest "$preset"
    fi
  else
    korvel_skip "$preset: test" "the build failed"
  fi
done

# A short run of every fuzz target that has a seed corpus.
fuzz_all() {
  local corpus status=0
  for corpus in fuzz/corpus/*/; do
    # Without libFuzzer's line for every input that added coverage.
    bash fuzz/run.sh "$(basename "$corpus")" "$FUZZ_SECONDS" "$PWD/build/fuzz" 2>&1 |
      grep -Ev $'^#[0-9]+\t+(NEW|REDUCE|pulse) '
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  done
  return $status
}

if [ -f fuzz/run.sh ]; then
  korvel_step "fuzz: configure" cmake --preset fuzz &&
    korvel_step "fuzz: build" cmake --build --preset fuzz &&
    korvel_step "fuzz: run (${FUZZ_SECONDS} s a target)" fuzz_all
else
  korvel_skip "fuzz" "fuzz/run.sh does not exist"
fi

korvel_summary
exit "$KORVEL_FAILED"
