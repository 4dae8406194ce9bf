#!/bin/bash
# The bash completion and the manual page against the program's option list:
# every option of the usage text completes and has its entry in the manual,
# the words after options complete the files they take, and the manual and
# the package's changelog carry the program's version.
# Usage: completion_test.sh TAVELIN_BINARY SOURCE_DIR
program=$1
source_dir=$2
passed=0
failed=0

check() {  # name expected actual
    if [[ $2 == "$3" ]]; then
        ((passed++))
    else
        ((failed++))
        printf 'FAILED %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fi
}

# shellcheck source=/dev/null
source "$source_dir/completion/tavelin.bash"

# Completes the last word of the line as bash would; prints the candidates.
complete_line() {
    COMP_WORDS=(tavelin "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tavelin
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}

# The usage text leaves out -to and -insel; both are options all the same.
usage_options=$( { "$program" 2>/dev/null | grep -oE '^ {3,4}-{1,2}[a-z0-9-]+' | tr -d ' '
    printf '%s\n' -to -insel; } | LC_ALL=C sort -u | tr '\n' ' ')
check "option count" 75 "$(wc -w <<<"$usage_options" | tr -d ' ')"
check "every option completes" "$usage_options" "$(complete_line -)"
check "options by prefix" "--fullcom --fullregs " "$(complete_line --full)"

missing=
for option in $usage_options; do
    grep -qE "^\.BI? ${option//-/\\\\-}( |$)" "$source_dir/docs/tavelin.1" || missing+="$option "
done
check "every option has its manual entry" "" "$missing"

# The manual page and the package's changelog name the program's version.
version=$("$program" -v 2>&1 | sed -n 's/^Tavelin \([0-9.]*\)-.*/\1/p')
check "manual page version" "Tavelin $version" \
    "$(sed -n 's/^\.TH TAVELIN 1 "[^"]*" "\([^"]*\)".*/\1/p' "$source_dir/docs/tavelin.1")"
check "changelog version" "tavelin ($version)" \
    "$(head -1 "$source_dir/packaging/changelog" | cut -d' ' -f1-2)"

work=$(mktemp -d "${TMPDIR:-/tmp}/tavelin_completion_XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir unter
touch a.cr b.CR s.tav n.txt

check "reports" "a.cr b.CR unter " "$(complete_line '')"
check "scripts after -i" "s.tav unter " "$(complete_line -i '')"
check "scripts after valued options" "s.tav unter " "$(complete_line -pw geheim -i '')"
check "report of the island test" "a.cr b.CR unter " "$(complete_line -insel '')"
check "any file after -e" "a.cr b.CR n.txt s.tav unter " "$(complete_line -e '')"
check "any file after -xn" "n.txt " "$(complete_line -xn n)"
check "directories after --cfgpath" "unter " "$(complete_line --cfgpath '')"
check "nothing for a password" "" "$(complete_line -pw '')"
check "character sets" "utf-8 " "$(complete_line --output-encoding u)"
check "control file" "@n.txt " "$(complete_line @n)"
check "after the first report only reports" "a.cr b.CR unter " "$(complete_line -q a.cr '')"
check "after the first report only -mr" "-mr " "$(complete_line a.cr -)"
check "offsets of -mr" "" "$(complete_line a.cr -mr 1 '')"
check "report after the offsets" "a.cr b.CR unter " "$(complete_line -mr 1 2 '')"

echo "$passed passed, $failed failed"
((failed == 0))
