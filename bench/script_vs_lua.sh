#!/bin/sh
# Runs the same four small programs in Tavelin's script language and in
# Lua 5.4 and prints, per program, both times and how many times slower
# Tavelin is. Lua comes from Debian's lua5.4 package, installed with apt-get
# when it is missing. Usage: bench/script_vs_lua.sh [build directory]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-"$root/build-bench"}

if ! command -v lua5.4 >/dev/null 2>&1; then
    echo "lua5.4 fehlt, installiere es mit apt-get ..." >&2
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get install -y lua5.4 >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
bench="$build/bench/bench_script_bench"
if ! cmake --build "$build" --target bench_script_bench -j4 >/dev/null 2>&1; then
    # Without a CMake target of its own the benchmark is built here against
    # the library.
    cmake --build "$build" --target tavelin_core -j4 >/dev/null 2>&1
    mkdir -p "$build/bench"
    ${CXX:-c++} -std=c++20 -O2 -DNDEBUG -I"$root/src" "$here/script_bench.cpp" \
        "$build/libtavelin_core.a" $(pkg-config --libs libpcre2-8 2>/dev/null || echo -lpcre2-8) \
        -o "$bench"
fi

lua_programs=$(mktemp)
trap 'rm -f "$lua_programs"' EXIT
cat >"$lua_programs" <<'LUA'
local function timed(name, f)
  local begin = os.clock()
  local result = f()
  print(string.format("%s %.3f %s", name, os.clock() - begin, result))
end
local function square(x) return x * x end
timed("count", function()
  local i, s = 0, 0
  while i < 1000000 do s = s + i % 7; i = i + 1 end
  return "Summe " .. s
end)
timed("concat", function()
  local t, i = "", 0
  while i < 100000 do t = t .. "x"; i = i + 1 end
  return "Laenge " .. #t
end)
timed("calls", function()
  local i, s = 0, 0
  while i < 100000 do s = s + square(i % 100); i = i + 1 end
  return "Summe " .. s
end)
timed("sort", function()
  local a, r = {}, 1
  for i = 1, 20000 do r = (r * 75 + 74) % 65537; a[i] = r end
  table.sort(a)
  return "Erstes " .. a[1] .. " Letztes " .. a[20000]
end)
LUA

tavelin_times=$("$bench")
lua_times=$(lua5.4 "$lua_programs")

printf '%-8s %10s %10s %8s\n' Programm Tavelin Lua Faktor
echo "$tavelin_times" | while read -r name seconds _; do
    lua=$(echo "$lua_times" | awk -v n="$name" '$1 == n { print $2 }')
    awk -v n="$name" -v t="$seconds" -v l="$lua" 'BEGIN {
        if (l + 0 > 0) f = sprintf("%.1f", t / l); else f = "-";
        printf "%-8s %9.3fs %9.3fs %8s\n", n, t, l, f }'
done
echo "Ergebnisse (muessen paarweise gleich sein):"
echo "$tavelin_times" | cut -d' ' -f1,3-
echo "$lua_times" | cut -d' ' -f1,3-
