#!/bin/sh
# Runs the same small programs in Tavelin's script language and in Lua 5.4
# and prints, per program, both times and how many times slower Tavelin is.
# One program loops over the units of a generated 50 MB report (made once
# and kept in the build directory); Lua reads the same units from a table
# that the benchmark writes from the loaded report. Only the loops are
# timed, not the loading. Lua comes from Debian's lua5.4 package, installed
# with apt-get when it is missing.
# Usage: bench/script_vs_lua.sh [build directory]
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
pcre=$(pkg-config --libs libpcre2-8 2>/dev/null || echo -lpcre2-8)
# Builds a benchmark; without a CMake target of its own it is built here
# against the library.
build_bench() {
    if ! cmake --build "$build" --target "bench_$1" -j4 >/dev/null 2>&1; then
        cmake --build "$build" --target tavelin_core -j4 >/dev/null 2>&1
        mkdir -p "$build/bench"
        ${CXX:-c++} -std=c++20 -O2 -DNDEBUG -I"$root/src" \
            -DTAVELIN_BENCH_DATA_DIR="\"$root/data/\"" "$here/$1.cpp" \
            "$build/libtavelin_core.a" $pcre -o "$build/bench/bench_$1"
    fi
}
build_bench script_bench
build_bench unit_script_bench
cmake --build "$build" --target bench_generate_report -j4 >/dev/null
report="$build/bench/report-50.cr"
if [ ! -s "$report" ]; then
    "$build/bench/bench_generate_report" 50 "$report.tmp"
    mv "$report.tmp" "$report"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lua_programs="$work/programs.lua"
lua_units="$work/units.lua"
cat >"$lua_programs" <<'LUA'
local function timed(name, f)
  local begin = os.clock()
  local result = f()
  print(string.format("%s %.3f %s", name, os.clock() - begin, result))
end
local function square(x) return x * x end
local units = dofile(arg[1])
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
timed("lines", function()
  local t, s = {}, 0
  for i = 0, 99999 do
    local z = string.gsub("Einheit " .. i .. " hat " .. i % 50 .. " Personen", "(%d+)", "<%1>")
    local n = string.match(z, "hat <(%d+)>")
    if n then s = s + tonumber(n) end
    t[i + 1] = z
  end
  return "Zeilen " .. #t .. " Summe " .. s .. " Letzte " .. t[100000]
end)
timed("units", function()
  local out, k, s, z = {}, 0, 0, ""
  for i = 1, #units do
    local u = units[i]
    local a, g, m = u.Anzahl, u.Silber, u.Name
    s = s + g
    if (i - 1) % 10 == 0 then
      z = m .. ": " .. a .. " Personen, " .. g .. " Silber"
      out[#out + 1] = z
      k = k + 1
    end
  end
  return "Einheiten " .. #units .. " Zeilen " .. k .. " Silber " .. s .. " Letzte " .. z
end)
LUA

tavelin_times=$("$build/bench/bench_script_bench"
    "$build/bench/bench_unit_script_bench" "$report" "$lua_units")
lua_times=$(lua5.4 "$lua_programs" "$lua_units")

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
