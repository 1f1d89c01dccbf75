#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the C++ sources with clang-format (the tree's .clang-format, check mode: nothing is
# rewritten) and clang-tidy (the tree's .clang-tidy, with the debug build's
# compile_commands.json). Exits non-zero when either reports anything.
#
#   scripts/lint.sh                 the files changed against main (committed or not)
#   scripts/lint.sh --all           the whole tree
#   scripts/lint.sh --base REF      the files changed against REF (CI passes the pushed range)
#   scripts/lint.sh --format-only   clang-format alone (fast; CI runs it on the whole tree)
#   scripts/lint.sh --tidy-only     clang-tidy alone
#   scripts/lint.sh FILE...         these files
#
# clang-tidy checks a changed header through the source files that include it, and reports
# only what it finds in the files being checked, so a change is not blamed for its headers.
# `clang-format -i FILE` fixes what the format check reports.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=changed
base=main
format=1
tidy=1
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --all) mode=all ;;
    --base) base="$2"; shift ;;
    --format-only) tidy=0 ;;
    --tidy-only) format=0 ;;
    -h|--help) sed -n '3,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "lint.sh: unknown option $1" >&2; exit 2 ;;
    *) mode=files; files+=("$1") ;;
  esac
  shift
done

build=build/debug
jobs="${LINT_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

is_source() { case "$1" in src/*|tests/*|bench/*|tools/*|fuzz/*) ;; *) return 1 ;; esac; case "$1" in *.cpp|*.h) ;; *) return 1 ;; esac; }

case "$mode" in
  all) mapfile -t files < <(git ls-files -- '*.cpp' '*.h') ;;
  changed)
    if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
      echo "lint.sh: no commit named $base to compare with (use --base REF or --all)" >&2
      exit 2
    fi
    mapfile -t files < <({ git diff --name-only --diff-filter=ACMR "$(git merge-base "$base" HEAD)"; \
                           git diff --name-only --diff-filter=ACMR HEAD; \
                           git ls-files --others --exclude-standard; } | sort -u)
    ;;
esac
checked=()
for f in "${files[@]}"; do
  if is_source "$f" && [ -f "$f" ]; then checked+=("$f"); fi
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "lint.sh: no C++ files to check"
  exit 0
fi

status=0
if [ "$format" -eq 1 ]; then
  echo "clang-format: ${#checked[@]} files"
  if ! clang-format --dry-run --Werror "${checked[@]}"; then
    echo "clang-format: run clang-format -i on the files above" >&2
    status=1
  fi
fi

if [ "$tidy" -eq 1 ]; then
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint.sh: $build/compile_commands.json is missing: cmake --preset debug first" >&2
    exit 2
  fi
  # The translation units to run: each changed source file, and for a changed header its own
  # source file or, without one, the first file that includes it.
  units=()
  for f in "${checked[@]}"; do
    case "$f" in
      *.cpp) units+=("$f") ;;
      *.h)
        if [ -f "${f%.h}.cpp" ]; then
          units+=("${f%.h}.cpp")
        else
          include="${f#src/}"
          include="${include#tests/}"
          user=$(git grep -l -F "#include \"$include\"" -- '*.cpp' | head -n 1 || true)
          [ -n "$user" ] && units+=("$user")
        fi
        ;;
    esac
  done
  mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u)
  # Only files the build compiles have a command line.
  compiled=()
  for u in "${units[@]}"; do
    if grep -q -F "\"file\": \"$PWD/$u\"" "$build/compile_commands.json"; then compiled+=("$u"); fi
  done
  echo "clang-tidy: ${#compiled[@]} translation units, $jobs at a time"
  # The compile commands carry -Werror: without -Wno-error a compiler warning in any header
  # would be an error that the line filter cannot hold back.
  args=(-p "$build" --quiet --warnings-as-errors='*' --extra-arg=-Wno-error)
  if [ "$mode" != all ]; then
    # Report in the checked files only (a name matches a path's end).
    filter=$(printf '{"name":"%s"},' "${checked[@]}")
    args+=("--line-filter=[${filter%,}]")
  fi
  if [ ${#compiled[@]} -gt 0 ]; then
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    if ! printf '%s\n' "${compiled[@]}" | xargs -P "$jobs" -n 1 clang-tidy "${args[@]}" >"$log" 2>&1; then
      status=1
    fi
    # clang-tidy prints "N warnings generated" for what it filtered away; keep the findings.
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' "$log" || true
  fi
fi

[ "$status" -eq 0 ] && echo "lint.sh: clean"
exit "$status"
